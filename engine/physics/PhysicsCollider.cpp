/*
 * Keeps one collider's solid in world space and answers exact ray and overlap tests on it.
 * UpdateSolid derives the box, ball or capsule and its bounds from shape_ and pose_, and the tests
 * read only that result, so it has to run after a change to either. The other two solids keep old
 * or default values, which is why the methods switch on the kind first.
 */
#include "engine/physics/PhysicsCollider.h"

#include "engine/physics/RayIntersection.h"
#include "engine/physics/SolidOverlap.h"
#include "engine/physics/SphereOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Defined here because the unique_ptr members need the complete Bullet types to delete them.
// Members go in reverse order of declaration, so the body is destroyed before the shape.
PhysicsCollider::~PhysicsCollider() = default;

Vec3 PhysicsCollider::WorldCenter() const {
    switch (shape_.kind) {
        case ShapeKind::BOX: return box_.center;
        case ShapeKind::SPHERE: return sphere_.center;
        case ShapeKind::CAPSULE: return (capsule_.a + capsule_.b) * 0.5f;
    }
    return box_.center;
}

bool PhysicsCollider::IntersectRay(Vec3 origin, Vec3 direction, float maxDistance, RayIntersection& out) const {
    switch (shape_.kind) {
        // The engine:: prefix is required: inside the class, the member of the same name hides the
        // free functions.
        case ShapeKind::BOX: return engine::IntersectRay(box_, origin, direction, maxDistance, out);
        case ShapeKind::SPHERE: return engine::IntersectRay(sphere_, origin, direction, maxDistance, out);
        case ShapeKind::CAPSULE: return engine::IntersectRay(capsule_, origin, direction, maxDistance, out);
    }
    return false;
}

bool PhysicsCollider::Overlaps(const Sphere& ball) const {
    switch (shape_.kind) {
        case ShapeKind::BOX: return engine::Overlaps(ball, box_);
        case ShapeKind::SPHERE: return engine::Overlaps(ball, sphere_);
        case ShapeKind::CAPSULE: return engine::Overlaps(ball, capsule_);
    }
    return false;
}

bool PhysicsCollider::Overlaps(const PhysicsCollider& other) const {
    // Handling a ball on this side first leaves only box or capsule below. The remaining mixed
    // pairs are turned round where needed so that the capsule is the first argument.
    if (shape_.kind == ShapeKind::SPHERE) return other.Overlaps(sphere_);
    switch (other.shape_.kind) {
        case ShapeKind::SPHERE: return Overlaps(other.sphere_);
        case ShapeKind::CAPSULE:
            return shape_.kind == ShapeKind::BOX ? engine::Overlaps(other.capsule_, box_)
                                                 : engine::Overlaps(capsule_, other.capsule_);
        case ShapeKind::BOX:
            return shape_.kind == ShapeKind::BOX ? engine::Overlaps(box_, other.box_)
                                                 : engine::Overlaps(capsule_, other.box_);
    }
    return false;
}

bool PhysicsCollider::UpdateSolid() {
    Vec3 s{std::fabs(pose_.scale.x), std::fabs(pose_.scale.y), std::fabs(pose_.scale.z)};
    // The centre uses the signed scale while sizes use its absolute value: with x scale -2, a
    // centre at x 1 moves to -2 before rotation, but the solid's width stays positive.
    Vec3 center = pose_.position + pose_.rotation * Vec3::Scale(shape_.center, pose_.scale);
    Vec3 size;
    switch (shape_.kind) {
        case ShapeKind::BOX: {
            Vec3 half{std::fabs(shape_.size.x) * s.x * 0.5f, std::fabs(shape_.size.y) * s.y * 0.5f,
                      std::fabs(shape_.size.z) * s.z * 0.5f};
            box_ = OrientedBox::FromRotation(center, pose_.rotation, half);
            bounds_ = BoundsOf(box_);
            size = half;
            break;
        }
        case ShapeKind::SPHERE: {
            // A ball cannot become an ellipsoid, so the largest scale decides its radius.
            float r = std::fabs(shape_.radius) * std::max(s.x, std::max(s.y, s.z));
            sphere_ = {center, r};
            bounds_ = BoundsOf(sphere_);
            size = {r, r, r};
            break;
        }
        case ShapeKind::CAPSULE: {
            int axis = std::clamp(shape_.direction, 0, 2);
            float along = s[axis];
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            float r = std::fabs(shape_.radius) * across;
            // Half the length of the segment between the cap centres. Radius 0.5 and height 2
            // along y with scale (1, 2, 3) give r = 1.5 and 2 - 1.5 = 0.5. With y scale 1 the
            // result would be negative, and the clamp makes the capsule a ball.
            float halfSegment = std::max(0.0f, std::fabs(shape_.height) * along * 0.5f - r);
            Vec3 localAxis;
            localAxis[axis] = 1.0f;
            Vec3 offset = pose_.rotation * localAxis * halfSegment;
            capsule_ = {center - offset, center + offset, r};
            bounds_ = BoundsOf(capsule_);
            size = {r, halfSegment, 0};
            break;
        }
    }
    // Moving or turning the collider leaves these dimensions alone, so only a change of scaled
    // size returns true. The comparison has no tolerance.
    bool changed = !(size == solidSize_);
    solidSize_ = size;
    return changed;
}

}  // namespace engine
