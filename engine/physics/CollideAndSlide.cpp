/*
 * Computes how far a character can travel, in up to kMaxSlides sweeps. Each sweep asks Bullet for
 * the nearest hit that SweepCallback accepts, advances to just before it, records the contact and
 * its ground, ceiling or side flag, and projects the unused motion onto the surface for the next
 * sweep. Position and remaining motion are locals carried from sweep to sweep, so the caller has
 * to apply the returned displacement.
 */
#include "engine/physics/CollideAndSlide.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shorter motions count as finished, which also keeps the divisions by length away from zero.
constexpr float kMinMove = 1e-5f;

// The closest solid blocker ahead, skipping the character itself, its own group, triggers,
// layers it does not collide with, and surfaces it is already leaving.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsCollider& self, uint32_t mask, Vec3 dir)
        : ClosestConvexResultCallback(from, to), self_(self), mask_(mask), dir_(ToBullet(dir)) {}

    // Replaces Bullet's own filter groups with the engine's layers and grouping. A character
    // without a group is blocked by other ungrouped colliders too, since two null groups do not
    // count as the same one.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsCollider* other = RecordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (other == nullptr || other == &self_ || other->IsTrigger()) return false;
        if (((mask_ >> other->Layer()) & 1u) == 0) return false;
        return self_.Group() == nullptr || other->Group() != self_.Group();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Returning the current fraction leaves the closest hit as it was. Without this test a
        // capsule touching a floor would be stopped by it while moving parallel to it or away.
        if (normal.dot(dir_) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

private:
    const PhysicsCollider& self_;
    uint32_t mask_;
    btVector3 dir_;
};

}  // namespace

CharacterMoveResult CollideAndSlide::Sweep(const btCollisionWorld& world, const PhysicsCollider& character,
                                           uint32_t layerMask, Vec3 motion, float slopeLimitDegrees,
                                           std::vector<ControllerContact>& contacts) {
    // Cleared before the length test, so even a move too short to sweep drops the contacts of the
    // previous one.
    contacts.clear();
    CharacterMoveResult result;
    float motionLength = motion.Length();
    if (motionLength < kMinMove) return result;
    Vec3 moveDirection = motion / motionLength;
    // Past 90 degrees the cosine would turn negative and overhanging surfaces would count as
    // ground.
    float groundCos = std::cos(Clamp(slopeLimitDegrees, 0.0f, 90.0f) * kDeg2Rad);

    const auto* shape = static_cast<const btConvexShape*>(character.btShape_.get());
    btQuaternion rotation = ToBullet(character.GetPose().rotation);
    Vec3 start = character.WorldCenter();
    Vec3 position = start;
    Vec3 remaining = motion;
    Vec3 firstNormal;
    float travelled = 0;

    for (int slide = 0; slide < kMaxSlides; ++slide) {
        float length = remaining.Length();
        if (length < kMinMove) break;
        Vec3 dir = remaining / length;
        btVector3 from = ToBullet(position);
        btVector3 to = ToBullet(position + remaining);
        SweepCallback callback(from, to, character, layerMask, dir);
        world.convexSweepTest(shape, btTransform(rotation, from), btTransform(rotation, to), callback);
        if (!callback.hasHit()) {
            position += remaining;
            travelled += length;
            break;
        }

        Vec3 normal = FromBullet(callback.m_hitNormalWorld).Normalized();
        // Back off along the path so that the gap measured along the normal is one skin.
        float approach = std::max(-Vec3::Dot(dir, normal), 0.05f);
        float hitDistance = callback.m_closestHitFraction * length;
        // Head on, a hit at 0.5 gives an advance of 0.49; at an approach of 0.5 the back-off
        // doubles to 0.02. The floor of 0.05 on approach limits it to 0.2 for grazing hits. The
        // clamp to zero keeps a capsule already inside the skin from being moved backwards.
        float advance = Clamp(hitDistance - kSkin / approach, 0.0f, length);
        position += dir * advance;
        travelled += advance;

        PhysicsCollider* other = RecordOf(callback.m_hitCollisionObject);
        // A collider met again on a later slide keeps its first contact, with the point, normal
        // and distance of that first touch.
        bool seen = std::any_of(contacts.begin(), contacts.end(),
                                [other](const ControllerContact& c) { return c.collider == other; });
        if (!seen) {
            contacts.push_back({other, FromBullet(callback.m_hitPointWorld), normal, moveDirection, travelled});
        }
        // With a limit of 45 degrees groundCos is about 0.707, so a normal with y 0.8 is ground,
        // -0.8 is a ceiling and 0.3 is a side. The flags add up over the slides.
        if (normal.y >= groundCos) {
            result.grounded = true;
        } else if (normal.y <= -groundCos) {
            result.above = true;
        } else {
            result.sides = true;
        }

        Vec3 rest = dir * (length - advance);
        // Removes the part that points into the surface. A rest of (0.6, 0, 0) against the normal
        // (-0.8, 0.6, 0) becomes (0.216, 0.288, 0), so the capsule climbs the slope more slowly
        // than it was asked to move.
        rest -= normal * Vec3::Dot(rest, normal);
        if (slide > 0 && Vec3::Dot(rest, firstNormal) < 0.0f) {
            // Sliding off the second surface would push back into the first: follow their crease.
            Vec3 crease = Vec3::Cross(firstNormal, normal).Normalized();
            rest = crease * Vec3::Dot(rest, crease);
        }
        if (slide == 0) firstNormal = normal;
        // Ends the move when the slide would no longer gain ground along the requested motion, as
        // after a head-on hit, where nothing is left. It also stops the capsule from bouncing back
        // and forth in a corner.
        if (Vec3::Dot(rest, motion) <= 0.0f) break;
        remaining = rest;
    }
    result.displacement = position - start;
    return result;
}

}  // namespace engine
