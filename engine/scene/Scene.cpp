#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/ReferenceMap.h"

namespace engine {

Scene::Scene(std::string name, bool dormant) : name_(std::move(name)), dormant_(dormant) {}

Scene::~Scene() { UnloadAll(); }

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) {
        o.GetTransform().parent_ = parent;
        parent->children_.push_back(&o.GetTransform());
    }
    return o;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->Parent()) out.push_back(o.get());
    return out;
}

void Scene::BeginBatch() { ++batchDepth_; }

void Scene::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingCreate_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](Component* a, Component* b) { return a->executionOrder_ < b->executionOrder_; });
    for (Component* c : batch) c->RunLoad();
    for (Component* c : batch)
        if (!c->destroyed_ && !c->created_ && c->owner_->ActiveInHierarchy()) c->RunCreate();
}

void Scene::KeepRoomFor(int uncreated) {
    if (uncreated < 0) {
        uncreated_ -= std::min(uncreated_, static_cast<size_t>(-uncreated));
        return;
    }
    uncreated_ += static_cast<size_t>(uncreated);
    // The lists hold room for every component loaded and not yet created (those of inactive
    // objects), so a first activation mid-game grows none of them. Doubling keeps a load linear.
    size_t room = frameList_.size() + added_.size() + uncreated_;
    if (room <= frameList_.capacity() && room <= startQueue_.capacity()) return;
    room = std::max(room, 2 * frameList_.capacity());
    for (auto* list : {&frameList_, &added_, &startQueue_, &startRunning_, &startWaiting_}) list->reserve(room);
    for (auto& list : hookLists_) list.reserve(room);
}

namespace {

bool EarlierOrder(const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); }

// Stable sort in place: std::stable_sort takes a temporary buffer on every call, and the few
// components that arrive mid-game must not allocate. Many new ones (a load) get the library's.
// Lists here are a sorted run with a few new ones after it: those are put in place one by one.
void StableSortByOrder(std::vector<Component*>& list) {
    size_t sorted = static_cast<size_t>(std::is_sorted_until(list.begin(), list.end(), EarlierOrder) - list.begin());
    if (list.size() - sorted > 32) {
        std::stable_sort(list.begin(), list.end(), EarlierOrder);
        return;
    }
    for (size_t i = sorted; i < list.size(); ++i) {
        Component* c = list[i];
        size_t j = i;
        for (; j > 0 && EarlierOrder(c, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = c;
    }
}

}  // namespace

void Scene::Enroll(Component& c) {
    if (dormant_ || c.queued_) return;
    c.queued_ = true;
    added_.push_back(&c);
    startQueue_.push_back(&c);
}

void Scene::MergeAdded() {
    bool changed = destroyedSinceMerge_ || !added_.empty();
    if (destroyedSinceMerge_)
        frameList_.erase(std::remove_if(frameList_.begin(), frameList_.end(), [](Component* c) { return c->destroyed_; }),
                         frameList_.end());
    destroyedSinceMerge_ = false;
    if (!added_.empty()) {
        for (Component* c : added_)
            if (!c->destroyed_) frameList_.push_back(c);
        added_.clear();
        // Stable: equal orders keep creation order.
        StableSortByOrder(frameList_);
    }
    if (!changed) return;
    // Rebuilt from the frame list, so each keeps exactly its order; only frames that added or
    // destroyed components pay for it.
    constexpr uint8_t kBits[3] = {kPhysicsStepHook, kFrameHook, kAfterFrameHook};
    for (int h = 0; h < 3; ++h) {
        std::vector<Component*>& list = hookLists_[h];
        list.clear();
        for (Component* c : frameList_)
            if (c->frameHooks_ & kBits[h]) list.push_back(c);
    }
}

void Scene::RunPendingStarts() {
    if (startQueue_.empty()) return;
    // The queue's and the waiting list's storage are kept: components of inactive objects wait
    // here frame after frame, and a frame with nothing new to start allocates nothing. Those
    // that wait stay in order, so only a frame that queued new ones sorts.
    std::vector<Component*> queue;
    queue.swap(startRunning_);
    queue.clear();
    queue.swap(startQueue_);
    StableSortByOrder(queue);
    std::vector<Component*> waiting;
    waiting.swap(startWaiting_);
    waiting.clear();
    for (Component* c : queue) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) {
            waiting.push_back(c);  // starts once it is enabled and active
            continue;
        }
        c->started_ = true;
        c->OnStart();
    }
    // Starts may have queued new components; they run at the next call.
    if (startQueue_.empty()) {
        startQueue_.swap(waiting);
    } else {
        startQueue_.insert(startQueue_.begin(), waiting.begin(), waiting.end());
    }
    waiting.swap(startWaiting_);
    queue.swap(startRunning_);
}

SceneObject& Scene::CloneRecursive(const SceneObject& src, Transform* parent, ReferenceMap& map,
                                   std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject& o = CreateObject(src.Name(), parent);
    map.Add(&src, &o);
    map.Add(&src.GetTransform(), &o.GetTransform());
    o.tag_ = src.tag_;
    o.layer_ = src.layer_;
    o.activeSelf_ = src.activeSelf_;
    Transform& t = o.GetTransform();
    const Transform& st = src.GetTransform();
    t.localPosition_ = st.localPosition_;
    t.localRotation_ = st.localRotation_;
    t.localScale_ = st.localScale_;
    t.Touch();
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        if (!copy) continue;
        Component* raw = copy.get();
        map.Add(c.get(), raw);
        o.AttachComponent(std::move(copy));
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : st.Children())
        if (!child->Object().IsDestroyed()) CloneRecursive(child->Object(), &t, map, pairs);
    return o;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    BeginBatch();
    ReferenceMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Vec3 worldPos = original.GetTransform().Position();
    Quat worldRot = original.GetTransform().Rotation();
    SceneObject& copy = CloneRecursive(original, parent, map, pairs);
    if (worldPositionStays) {
        copy.GetTransform().SetPosition(worldPos);
        copy.GetTransform().SetRotation(worldRot);
    }
    for (auto& [from, to] : pairs) to->RemapReferences(map);
    EndBatch();
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    BeginBatch();
    ReferenceMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject& copy = CloneRecursive(original, parent, map, pairs);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    for (auto& [from, to] : pairs) to->RemapReferences(map);
    EndBatch();
    return copy;
}

void Scene::DestroyRecursive(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) object.components_[i]->RunDestroy();
    object.destroyed_ = true;
    std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) DestroyRecursive(child->Object());
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    DestroyRecursive(object);
    // Out of its parent's children, so searches from the living tree no longer see it.
    object.GetTransform().DetachFromParent();
}

void Scene::Destroy(Component& component) { component.RunDestroy(); }

SceneObject* Scene::Find(const std::string& path) const {
    std::string p = path;
    if (!p.empty() && p[0] == '/') p.erase(0, 1);
    size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    for (auto& o : objects_) {
        if (o->IsDestroyed() || o->Parent() || o->Name() != first) continue;
        if (slash == std::string::npos) return o.get();
        if (Transform* t = o->GetTransform().Find(p.substr(slash + 1))) return &t->Object();
    }
    return nullptr;
}

void Scene::UnloadAll() {
    if (unloading_) return;
    unloading_ = true;
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->Parent() && !objects_[i]->destroyed_) DestroyRecursive(*objects_[i]);
    // Components of objects destroyed earlier may still hold routines or handlers; RunDestroy
    // above already cleared those, so freeing is safe in any order now.
    frameList_.clear();
    for (auto& list : hookLists_) list.clear();
    added_.clear();
    startQueue_.clear();
    pendingCreate_.clear();
    objects_.clear();
    unloading_ = false;
}

}  // namespace engine
