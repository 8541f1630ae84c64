#pragma once
// The physics world: every enabled collider in one Bullet world, with rigid-body dynamics,
// trigger and collision contact tracking, a character mover and exact queries.
//
// Bullet solves rigid bodies and their contacts, sweeps characters and finds a single ray's
// candidates; the world's own PlaneGrid finds the candidates of fans, overlap queries and
// trigger pairs. The answers of Raycast, RaycastFan and OverlapSphere, and whether a trigger
// pair overlaps, come from exact tests on the primitive solids.
// Queries never report triggers, and read only a query layer mask; the layer collision matrix
// governs contacts and character moves.
//
// Contacts: after each Step(), Events() lists the trigger entries and exits and collision entries
// of that step, in a fixed order (exits of colliders destroyed since the last step first, then by
// collider ids). A trigger pair is any two overlapping colliders of which at least one is a
// trigger; a collision pair is two solid colliders touching where at least one is a kinematic
// or dynamic body. Colliders of one group (ColliderDesc::group) never pair. Destroying a
// collider ends its trigger pairs: their exits come with the next step's events.
//
// Everything runs on the main thread. Do not create or destroy colliders from inside a query;
// between steps (including while handling Events()) anything goes.

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PlaneGrid.h"
#include "engine/physics/RayFan.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class PhysicsWorld {
public:
    // The process's world, used by the components and the Physics facade.
    static PhysicsWorld& Instance();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Colliders -------------------------------------------------------------------------
    PhysicsCollider* CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(PhysicsCollider* collider);
    // Teleports the collider with its object (bodies included: velocity is kept).
    void SetPose(PhysicsCollider* collider, const Pose& pose);
    void SetShape(PhysicsCollider* collider, const ShapeDesc& shape);
    void SetTrigger(PhysicsCollider* collider, bool isTrigger);
    void SetLayer(PhysicsCollider* collider, int layer);
    int ColliderCount() const { return static_cast<int>(live_.size()); }

    // --- Bodies ----------------------------------------------------------------------------
    // A collider is static until given a body; mass matters for dynamic bodies only.
    void SetBody(PhysicsCollider* collider, BodyType type, float mass = 1.0f, bool useGravity = true);
    Vec3 Velocity(const PhysicsCollider* collider) const;
    void SetVelocity(PhysicsCollider* collider, Vec3 velocity);
    void AddForce(PhysicsCollider* collider, Vec3 force, ForceMode mode = ForceMode::FORCE);
    // Moves a body's object to `position` / `rotation` during the next step: a kinematic body
    // sweeps there with the matching velocity, a dynamic one is placed there.
    void MovePosition(PhysicsCollider* collider, Vec3 position);
    void MoveRotation(PhysicsCollider* collider, Quat rotation);

    // --- Layers and gravity ----------------------------------------------------------------
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Layers that `layer` collides with.
    uint32_t CollisionMask(int layer) const;
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    // --- Stepping --------------------------------------------------------------------------
    // One fixed step of `dt` seconds: bodies move, then this step's contact events are listed.
    // Dynamic bodies' new poses are readable through their colliders' GetPose().
    void Step(float dt);
    // Valid until the next Step() or DiscardEvents().
    std::span<const ContactEvent> Events() const { return events_; }
    // Drops every queued event and every destroyed collider still kept for them (scene unload:
    // the objects they name are gone).
    void DiscardEvents();

    // --- Queries ---------------------------------------------------------------------------
    // Nearest solid collider on the `layerMask` layers that the ray enters within `maxLength`
    // (which may be the largest float). `direction` need not be unit length; a zero direction
    // hits nothing.
    bool Raycast(Vec3 origin, Vec3 direction, float maxLength, uint32_t layerMask, RaycastHit& hit) const;
    // Casts one ray per direction from one origin, with one grid query for all of them that
    // reads the cells nearest first and stops once walls already met stop every ray.
    // hits[i] answers directions[i]; a ray that hits nothing gets no collider, distance
    // `maxLength` and the point at its far end. Returns how many rays hit. Needs
    // hits.size() >= directions.size(); allocates nothing once it has seen a fan this crowded.
    int RaycastFan(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                   std::span<RaycastHit> hits) const;
    // The same rays, answered with where each stops only: the point, distance and hit flag of
    // RaycastFan's hits, bit for bit, without their normals and colliders. Needs
    // stops.size() >= directions.size().
    int RaycastFanStops(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                        std::span<RayStop> stops) const;
    // Solid colliders on the `layerMask` layers touching the ball: writes at most `size` of
    // them (in no promised order) and returns how many it wrote. Allocates nothing.
    int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, PhysicsCollider** buffer, int size) const;
    // The same, writing the colliders' owners.
    int OverlapSphere(Vec3 center, float radius, uint32_t layerMask, Collider** buffer, int size) const;
    // Solid colliders on the `layerMask` layers whose bounds overlap `box`, at most `size`: the
    // candidates for many short casts in one region (a particle cloud), to be tested one by one
    // with PhysicsCollider::IntersectRay.
    int OverlapBounds(const Aabb& box, uint32_t layerMask, PhysicsCollider** buffer, int size) const;

    // --- Characters ------------------------------------------------------------------------
    // Moves a character collider (a capsule made with isCharacter) by `motion`, sliding along
    // the solid colliders its layer collides with. The touched colliders, one entry each, are in
    // MoveContacts() until the next move.
    CharacterMoveResult MoveCharacter(PhysicsCollider* character, Vec3 motion, float slopeLimitDegrees = 45.0f);
    std::span<const ControllerContact> MoveContacts() const { return moveContacts_; }

private:
    struct Bullet;
    struct Pair {
        PhysicsCollider* a;  // lower id
        PhysicsCollider* b;
        bool trigger;
        Vec3 point, normal, relativeVelocity;
    };
    class PairFilter;
    class Dispatcher;

    bool PairWanted(const PhysicsCollider& a, const PhysicsCollider& b) const;
    bool PairLive(const PhysicsCollider& a, const PhysicsCollider& b) const;
    void AddToBullet(PhysicsCollider& c);
    void RemoveFromBullet(PhysicsCollider& c);
    void Readd(PhysicsCollider& c);
    void ApplyBodyTransform(PhysicsCollider& c, bool teleport);
    void MarkMoved(PhysicsCollider& c);
    void EndPairs(PhysicsCollider& c);
    // This step's trigger pairs, by exact tests of the solids as they stand, into scratchPairs_.
    void CollectTriggerPairs();
    // Adds the collision pairs of Bullet's step and turns the difference from the last step into events.
    void CollectPairs();
    // Calls visit(PhysicsCollider&) for each solid collider on the `layerMask` layers whose
    // broadphase bounds overlap `box`, until it returns false.
    template <class Visit>
    void VisitBounds(const Aabb& box, uint32_t layerMask, Visit&& visit) const;
    // The colliders touching the ball, handed to write(collider, slot), which returns whether it
    // filled the slot; stops once `size` slots are filled.
    // Casts the fan and hands each ray's answer to `answer` as RayFan::CastEach does.
    template <bool kNormals, class Answer>
    void CastFan(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                  Answer&& answer) const;
    // The same, writing answers[i] for ray i with fill(answer, origin, direction, length, collider,
    // hit); returns how many rays hit.
    template <bool kNormals, class Answer, class Fill>
    int CastFanInto(Vec3 origin, std::span<const Vec3> directions, float maxLength, uint32_t layerMask,
                    std::span<Answer> answers, Fill fill) const;
    template <class Write>
    int OverlapSphereInto(Vec3 center, float radius, uint32_t layerMask, int size, Write write) const;
    Vec3 ImpactVelocity(const PhysicsCollider& c) const;

    std::unique_ptr<Bullet> bullet_;
    // Every live collider's bounds, for the bounds queries (Bullet's tree answers rays and sweeps).
    PlaneGrid grid_;
    uint32_t collisionMask_[kLayerCount];
    Vec3 gravity_{0, -9.81f, 0};
    uint32_t nextId_ = 1;
    uint64_t step_ = 0;

    std::vector<std::unique_ptr<PhysicsCollider>> live_;
    std::vector<std::unique_ptr<PhysicsCollider>> retired_;   // destroyed since the last step
    std::vector<std::unique_ptr<PhysicsCollider>> retiring_;  // destroyed before it, named by events_

    std::vector<Pair> pairs_;  // touching after the last step, sorted by ids
    std::vector<Pair> scratchPairs_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> pendingEvents_;
    std::vector<ControllerContact> moveContacts_;
    mutable RayFan fan_;
};

}  // namespace engine
