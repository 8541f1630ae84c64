/*
 * Keeps local pose as the source of truth and derives world matrix, inverse and rotation from it
 * on demand. A write goes through Touch, which takes a new stamp and marks this transform's kept
 * values stale. A read first runs Refresh, which walks up to the root and marks values stale
 * wherever a parent's stamp is newer, and only then uses the Kept functions, which recompute what
 * is stale.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"

namespace engine {

Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    return parent_->LocalToWorld().MultiplyPoint(localPosition_);
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->WorldToLocal().MultiplyPoint(p) : p;
    Touch();
}

Quat Transform::Rotation() const {
    Refresh();
    return KeptRotation();
}

// Asks the parent for its kept value without refreshing again, since the caller's Refresh has
// already walked the whole chain.
Quat Transform::KeptRotation() const {
    if (stale_ & kRotation) {
        worldRotation_ = parent_ ? (parent_->KeptRotation() * localRotation_).Normalized() : localRotation_;
        stale_ &= ~kRotation;
    }
    return worldRotation_;
}

void Transform::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    // Normalised before the comparison because the setters store normalised rotations; a scaled
    // copy of the current one then counts as no change.
    rotation = rotation.Normalized();
    if (position == localPosition_ && rotation == localRotation_ && scale == localScale_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    Touch();
}

void Transform::SetRotation(Quat q) {
    // Takes the parent's turn out of the world rotation: 120 degrees under a parent turned 90
    // about the same axis leaves 30 locally.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 d = worldPoint - Position();
    // A point practically at this position gives no direction, so the rotation stays as it is.
    if (d.SqrLength() < kEpsilon * kEpsilon) return;
    SetRotation(Quat::LookRotation(d, up));
}

const Mat4& Transform::LocalToWorld() const {
    Refresh();
    return KeptMatrix();
}

const Mat4& Transform::KeptMatrix() const {
    if (stale_ & kMatrix) {
        world_ = parent_ ? parent_->KeptMatrix().TimesTRS(localPosition_, localRotation_, localScale_)
                         : Mat4::TRS(localPosition_, localRotation_, localScale_);
        stale_ &= ~kMatrix;
    }
    return world_;
}

const Mat4& Transform::WorldToLocal() const {
    Refresh();
    if (stale_ & kInverse) {
        worldInverse_ = KeptMatrix().Inverse();
        stale_ &= ~kInverse;
    }
    return worldInverse_;
}

// Counts a transform as its own child, which is how SetParent also refuses to parent an object to
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Takes the first child matching each name and never backtracks: with two children "a" where only
// the second holds "b", "a/b" gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->Object().Name() == part) { next = c; break; }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

namespace {
// One counter for every stamp: a stamp taken later is larger than any taken before, whichever
// transform took it, so comparing a parent's stamp with its child's orders their last changes.
uint64_t gStamp = 0;
}  // namespace

void Transform::RefreshFromParent() const {
    // The parent goes first, so a change further up reaches its stamp before the comparison. With
    // stamps grandparent 9, parent 5, child 6, the parent takes 10, and the child then sees 10 > 6
    // and takes 11.
    parent_->Refresh();
    if (parent_->stamp_ > stamp_) {
        stale_ = kAllStale;
        stamp_ = ++gStamp;
    }
}

void Transform::Touch() {
    stamp_ = ++gStamp;
    stale_ = kAllStale;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;
    // World pose and activity are read while the old parent is still linked; after the detach they
    // would describe a root.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = owner_->ActiveInHierarchy();
    DetachFromParent();
    owner_->OnParentChanging(parent);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // Divides out the new parent's scale per axis: world 6 under parent 2 gives local 3. An
        // axis where the parent is 0 keeps the world scale instead of dividing by zero.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // Needed when worldPositionStays is false: the new parent's stamp may be older than this
    // one's, so Refresh alone could miss the change of parent.
    Touch();
    owner_->OnHierarchyActivityMaybeChanged(wasActive);
}

}  // namespace engine
