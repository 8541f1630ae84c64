#pragma once
// A loaded scene: owns every object created in it and the per-scene frame lists.
//
// Objects are created in batches (a scene load, one Instantiate): components attached inside a
// batch run their creation only when the batch ends, in execution order, so every component of
// a loaded scene has run OnCreate before any runs OnStart. A destroyed object is inert at once
// but its memory lives until the scene is unloaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class ReferenceMap;

class Scene {
public:
    // A dormant scene never runs lifecycle moments: it holds templates (prefabs) to clone.
    explicit Scene(std::string name, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    bool Dormant() const { return dormant_; }

    // A new empty object, active, as a root or under `parent`.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<SceneObject*> Roots() const;

    // Deep copy of `original` (which may live in another scene, e.g. a prefab store) with every
    // component and its field values; references inside the copied tree point into the copy.
    // The copy's creation runs before this returns.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

    // OnDisable then OnDestroy on every component of the subtree; then inert.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // "/A/B" or "A/B" from the roots; the first match by name at each level.
    SceneObject* Find(const std::string& path) const;
    template <class T> T* FindObjectOfType() const;  // first on an active object, enabled or not
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = true) const;

    // Creation batches; nested batches fold into the outermost.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

    // Runs OnDisable/OnDestroy on everything, then frees every object.
    void UnloadAll();

    // Runtime hooks.
    void RunPendingStarts();
    // Calls `f` on every started, enabled and active component whose type overrides `hook`, in
    // execution order, then creation order. Components created during the pass wait for the
    // next one; those destroyed or disabled during it are skipped.
    template <class F> void ForEachLive(FrameHook hook, F&& f);
    size_t LiveCount() const { return frameList_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    void Enroll(Component& c);
    // `uncreated` more (or, negative, fewer) components loaded and waiting for their creation.
    void KeepRoomFor(int uncreated);
    void DestroyRecursive(SceneObject& object);
    SceneObject& CloneRecursive(const SceneObject& src, Transform* parent, ReferenceMap& map,
                                std::vector<std::pair<const Component*, Component*>>& pairs);
    void MergeAdded();

    std::string name_;
    bool dormant_;
    int batchDepth_ = 0;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> frameList_;   // created components, execution order, then creation order
    // The frame list's members whose type overrides each hook (by FrameHook bit), in its order.
    std::vector<Component*> hookLists_[3];
    std::vector<Component*> added_;       // created since the last merge
    std::vector<Component*> startQueue_;  // created, not yet started
    std::vector<Component*> startRunning_, startWaiting_;  // RunPendingStarts' kept storage
    bool unloading_ = false;
    bool destroyedSinceMerge_ = false;
    size_t uncreated_ = 0;  // loaded, not yet created nor destroyed  // the frame list holds destroyed components to drop
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->Parent() && o->ActiveInHierarchy())
            if (auto* t = o->GetComponentInChildren<T>(false)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_)
        if (!o->IsDestroyed() && !o->Parent()) {
            auto part = o->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
    return out;
}

template <class F>
void Scene::ForEachLive(FrameHook hook, F&& f) {
    MergeAdded();
    const std::vector<Component*>& list = hookLists_[hook == kPhysicsStepHook ? 0 : (hook == kFrameHook ? 1 : 2)];
    // Index loop over a list that only changes at merges: components added during the pass wait
    // for the next pass; destroyed ones are skipped and compacted at the next merge.
    // A component a few places on is fetched ahead (a destroyed one's memory lives on): the
    // list points all over the heap, and the flags read here share the line of the vtable.
    constexpr size_t kFetchAhead = 4;
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n) __builtin_prefetch(list[i + kFetchAhead]);
        Component* c = list[i];
        if (c->live_ && c->started_ && !c->destroyed_) f(*c);
    }
}

}  // namespace engine
