#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space views.
// The world matrix, its inverse and the world rotation are computed from the parent chain when
// first asked for and kept until this transform or an ancestor changes, so reading a world pose
// every frame costs nothing while it stands still. A change marks only the transform changed:
// a descendant finds out when it is next read, by comparing stamps up its chain, so moving an
// object with a deep tree below it walks none of the tree.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

// Laid out by how a frame touches it, one cache line for each part: the world matrix, which the
// render pass reads and every move rewrites; what refreshing and recomputing it read (the
// parent, the stamp, the local pose, the stale bits); then what only some callers ask for. A
// frame of thousands of moving parts is bound by memory, so each pass over them pulls two lines
// apiece instead of the three or four a field order by meaning spread them over.
class alignas(64) Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); Touch(); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }
    // All three local values at once, the rotation normalised as SetLocalRotation does. Setting
    // the pose it already has is no change: nothing below is marked stale, the version stays.
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    // Product of the scales up the chain, ignoring rotation skew.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f)); }
    void LookAt(Vec3 worldPoint, Vec3 up = Vec3::Up());
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }

    const Mat4& LocalToWorld() const;
    const Mat4& WorldToLocal() const;
    // Starts fetching the lines LocalToWorld reads and writes, for a pass over many scattered
    // transforms that reads this one a little later: the waits for memory then overlap.
    void Prefetch() const {
        __builtin_prefetch(&world_);
        __builtin_prefetch(&parent_);
    }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }

    Transform* Parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    // A null parent makes the object a root of its scene. Refuses to create a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& Children() const { return children_; }
    // Direct child by name, or a '/'-separated path of names below this one.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    int SiblingIndex() const;

    // Changes on every change of this transform or any ancestor's, so systems
    // (physics, render) can tell cheaply whether a world pose moved.
    uint64_t Version() const {
        Refresh();
        return stamp_;
    }

private:
    friend class SceneObject;
    friend class Scene;
    void Touch();
    void DetachFromParent();
    // Brings the stale bits up to date with the chain above: values kept before an ancestor
    // changed are stale. Every getter of a kept value calls it first.
    void Refresh() const {
        if (parent_) RefreshFromParent();
    }
    void RefreshFromParent() const;
    // The kept values, computed if stale; the chain must have been refreshed.
    const Mat4& KeptMatrix() const;
    Quat KeptRotation() const;

    // Which kept world values need recomputing.
    enum Stale : uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kAllStale = 7 };

    mutable Mat4 world_;

    Transform* parent_ = nullptr;
    // Taken from one counter on every change of this transform and whenever it finds that an
    // ancestor changed, so a parent's stamp newer than its child's means the child's kept values
    // predate the parent's pose. It is also the version.
    mutable uint64_t stamp_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable uint8_t stale_ = kAllStale;

    SceneObject* owner_;
    std::vector<Transform*> children_;
    mutable Quat worldRotation_{};
    mutable Mat4 worldInverse_;
};

}  // namespace engine
