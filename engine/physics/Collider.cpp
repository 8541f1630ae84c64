/*
 * Ties a scene collider to its record in the physics world. OnEnable builds a description from the
 * subclass's virtual methods, creates the record and joins the list of enabled colliders;
 * OnDisable undoes both. In between, SyncToWorld compares the scene's values with the record and
 * sends only the differences, using the transform's version to detect movement. A null handle_
 * means unregistered.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace engine {

namespace {

std::vector<Collider*>& EnabledList() {
    static std::vector<Collider*> list;
    return list;
}

}  // namespace

std::span<Collider* const> Collider::Enabled() { return EnabledList(); }

void Collider::SetIsTrigger(bool value) {
    isTrigger = value;
    // Passes WantsTrigger() rather than the value, because a subclass can refuse to be a trigger,
    // as CharacterController does.
    if (handle_) PhysicsWorld::Instance().SetTrigger(handle_, WantsTrigger());
}

engine::Bounds Collider::Bounds() const {
    if (!handle_) return engine::Bounds(GetTransform().Position(), Vec3::Zero());
    const Aabb& box = handle_->Bounds();
    return engine::Bounds::FromMinMax(box.min, box.max);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A character is not part of a body, even with a Rigidbody on the same object.
    if (IsCharacter()) return nullptr;
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Pose Collider::WorldPose() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), t.LossyScale()};
}

void Collider::OnEnable() {
    ColliderDesc desc;
    desc.shape = Describe();
    desc.pose = WorldPose();
    desc.layer = Object().Layer();
    desc.isTrigger = WantsTrigger();
    desc.isCharacter = IsCharacter();
    desc.owner = this;
    desc.object = &Object();
    desc.group = &Object();
    // The search starts at the collider's own object and the nearest match wins. With no body or
    // character above, the group stays the object itself, so only colliders on that same object
    // share it.
    for (SceneObject* o = &Object(); o; o = o->Parent()) {
        if (o->GetComponent<Rigidbody>() || o->GetComponent<CharacterController>()) {
            desc.group = o;
            break;
        }
    }
    handle_ = PhysicsWorld::Instance().CreateCollider(desc);
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->ForgetBodyCollider();
    poseVersion_ = GetTransform().Version();
    enabledIndex_ = EnabledList().size();
    EnabledList().push_back(this);
    if (Rigidbody* body = AttachedRigidbody()) body->Bind();
}

void Collider::OnDisable() {
    // Also guards the list: without a handle, enabledIndex_ may be stale and would remove another
    // collider's entry.
    if (!handle_) return;
    PhysicsWorld::Instance().DestroyCollider(handle_);
    handle_ = nullptr;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->ForgetBodyCollider();
    auto& list = EnabledList();
    // Removal in constant time: the last entry fills the gap and learns its new index. Removing
    // index 1 of 4 moves entry 3 to slot 1. If this collider is the last one, both assignments
    // change nothing and the pop removes it.
    list[enabledIndex_] = list.back();
    list[enabledIndex_]->enabledIndex_ = enabledIndex_;
    list.pop_back();
}

void Collider::SyncToWorld() {
    if (!handle_) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    if (Object().Layer() != handle_->Layer()) world.SetLayer(handle_, Object().Layer());
    if (WantsTrigger() != handle_->IsTrigger()) world.SetTrigger(handle_, WantsTrigger());
    uint64_t version = GetTransform().Version();
    ShapeDesc shape = Describe();
    if (!(shape == handle_->Shape())) {
        world.SetShape(handle_, shape);
        // Forgetting the stored version lets the pose be sent again below, although the transform
        // itself has not moved.
        poseVersion_ = 0;
    }
    if (version != poseVersion_) {
        world.SetPose(handle_, WorldPose());
        poseVersion_ = version;
    }
}

void Collider::MarkSynced() { poseVersion_ = GetTransform().Version(); }

}  // namespace engine
