#pragma once
// A guard. It shows a flat vision cone on the floor (`dinamicArcMesh`, its own object, which
// follows `arcFollowTransform`'s position and flattened heading every frame) and, on every
// even frame, looks for the player inside a ball of radius `range` around the cone's origin.
// It catches the player only when all three hold at once:
//   - a horizontal ray at the cone's height, at most `range` long and blocked by any collider,
//     reaches the player's own collider first (clear sight);
//   - that hit lies within angleTarget / 2 degrees of the cone's forward, either side, heights
//     ignored (the capture cone);
//   - the player is farting.
//
// A capture, in order: the guard protects itself from the smell if its object carries an
// IProtector, makes the player fall, disables itself (no more following or searching, ever),
// hides the cone, turns to the player and runs at `runSpeed` to 1.5 units short of them
// (Running, then Idle through the first AnimatorController on its object or active children;
// scaled game time), invokes onFound, then raises OnFound. onCapture is invoked once the run
// has ended. The guard sets no game state: the scene binds these events to whatever ends the
// level. It does not stop a patrol on its own object either; the scene may bind onFound to
// the patrol's Stop().
//
// The arc mesh is expected to have autoInit off: the guard sets its angles and radius on start
// and builds it then. The cone's object is where the guard looks from: without a cone it
// neither follows nor searches. The search allocates nothing: the ball query writes into the one-slot
// `overlapResult`, so with several colliders in range the physics engine picks the one seen.

#include <array>

#include "engine/events/Event.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Brindle::Puffgrove {

class DinamicArcMesh;
class Player;

class Watcher : public engine::Behaviour {
public:
    // Raised last in a capture, once per guard: (the guard, the player it caught).
    static inline engine::Event<Watcher*, Player*> OnFound;

    // How far short of the player the run ends.
    static constexpr float kStopDistance = 1.5f;
    // Slack on the capture cone's edge for the rounding of ray hits, far below a visible angle.
    static constexpr float kEdgeToleranceDegrees = 1e-3f;

    // Set in the scene; angles in degrees, distances in world units.
    float runSpeed = 10;  // units per second; a run at a non-positive speed ends at once
    float range = 0;        // radius of the cone and of the search, length of the sight ray
    float rangeTarget = 0;  // kept with the guard's settings; nothing reads it
    float angle = 0;        // full opening of the visible cone
    float angleTarget = 0;  // full opening of the capture cone
    uint32_t layerMask = 0;  // layers searched for the player
    DinamicArcMesh* dinamicArcMesh = nullptr;
    engine::Transform* arcFollowTransform = nullptr;
    engine::BindableEvent<> onFound;    // at the capture, before OnFound
    engine::BindableEvent<> onCapture;  // when the run to the player has ended

    // The search's buffer: at most one collider.
    std::array<engine::Collider*, 1> overlapResult{};

    // Whether the last search had the player in clear sight inside the capture cone: a fart
    // there would be caught. Views read it to warn before a capture; it never changes a rule.
    bool SeesPlayer() const { return seesPlayer_; }

    void OnStart() override;
    void OnFrame() override;

    // The sight rule, for the game and for anyone who asks: would this guard see `target`
    // (its own collider) standing at `point` now? True while the guard watches (enabled, with
    // its cone) and the horizontal ray from the cone's origin towards the point, at most `range`
    // long, first hits `target` within angleTarget / 2 of the cone's forward. With no target
    // the point itself must be reached by the ray (nothing hit before it) inside the cone.
    // Whether the player is farting is not part of it.
    bool WouldSee(engine::Vec3 point, const engine::SceneObject* target) const;

private:
    void PrepareMesh();
    // Puts the cone at the follow transform's position and flattened heading.
    void FollowWithCone();
    void SearchTarget();
    void CheckTarget(engine::Collider& found, engine::Vec3 origin);
    // The ray of the rule above; false when it hits nothing or its hit lies outside the cone.
    bool Sight(engine::Vec3 origin, engine::Vec3 point, engine::RaycastHit& hit) const;
    void TryCapture(Player& player, const engine::RaycastHit& hit);
    void PersuitAnimation(engine::Transform& target);

    bool captured_ = false;
    bool seesPlayer_ = false;
    // The pose the cone was last given, and its transform's version just after.
    struct Placed {
        bool done = false;
        uint64_t version = 0;
        engine::Vec3 position;
        engine::Vec3 heading;
    } placed_;
};

}  // namespace Brindle::Puffgrove
