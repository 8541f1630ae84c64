#include "game/people/Watcher.h"

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/movement/AnimatorController.h"
#include "game/people/IProtector.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

using engine::Vec3;

namespace {

Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }

}  // namespace

void Watcher::OnStart() {
    PrepareMesh();
    if (dinamicArcMesh) dinamicArcMesh->Initialize();
}

void Watcher::PrepareMesh() {
    if (!dinamicArcMesh) return;
    dinamicArcMesh->SetStartAngle(-0.5f * angle);
    dinamicArcMesh->SetAngleArc(0.5f * angle);
    dinamicArcMesh->SetRadius(range);
}

void Watcher::OnFrame() {
    // Without its cone a guard has no eyes: the cone's object is where it looks from.
    if (!dinamicArcMesh) return;
    if (arcFollowTransform) FollowWithCone();
    // Half the searches for half the cost; a farting player stays farting longer than a frame.
    if (engine::Time::FrameCount() % 2 != 0) return;
    SearchTarget();
}

void Watcher::FollowWithCone() {
    engine::Transform& cone = dinamicArcMesh->GetTransform();
    const Vec3 position = arcFollowTransform->Position();
    // The cone stays flat on the floor however the follow transform tilts.
    const Vec3 heading = WithY(arcFollowTransform->Forward(), 0);
    // Placing it again from the same pose, with nothing above it moved, would give it the same
    // values to the bit, yet mark it moved for everything that follows transforms.
    if (placed_.done && cone.Version() == placed_.version && position == placed_.position &&
        heading == placed_.heading)
        return;
    cone.SetPosition(position);
    if (heading.SqrLength() > 0) cone.SetForward(heading);
    placed_ = {true, cone.Version(), position, heading};
}

void Watcher::SearchTarget() {
    seesPlayer_ = false;
    const Vec3 origin = dinamicArcMesh->GetTransform().Position();
    int found = engine::Physics::OverlapSphere(origin, range, layerMask, overlapResult.data(),
                                               static_cast<int>(overlapResult.size()));
    if (found == 0 || !overlapResult[0]) return;
    CheckTarget(*overlapResult[0], origin);
}

void Watcher::CheckTarget(engine::Collider& found, Vec3 origin) {
    Player* player = Player::On(found.Object());
    if (!player) return;
    engine::RaycastHit hit;
    if (!Sight(origin, player->GetTransform().Position(), hit)) return;
    seesPlayer_ = hit.object == &player->Object();
    TryCapture(*player, hit);
}

bool Watcher::Sight(Vec3 origin, Vec3 point, engine::RaycastHit& hit) const {
    // The sight line is horizontal, at the height of the cone.
    Vec3 sight = (WithY(point, origin.y) - origin).Normalized();
    if (sight.SqrLength() == 0) return false;
    if (!engine::Physics::Raycast(origin, sight, range, engine::kAllLayers, hit)) return false;

    Vec3 toHit = (WithY(hit.point, origin.y) - origin).Normalized();
    Vec3 forward = dinamicArcMesh->GetTransform().Forward();
    forward.y = toHit.y;
    // The edge of the capture cone counts as inside; the hit point carries a little rounding
    // that must not push a player standing exactly on the edge out of it.
    return Vec3::Angle(toHit, forward) <= angleTarget * 0.5f + kEdgeToleranceDegrees;
}

bool Watcher::WouldSee(Vec3 point, const engine::SceneObject* target) const {
    if (!dinamicArcMesh || !IsActiveAndEnabled()) return false;
    const Vec3 origin = dinamicArcMesh->GetTransform().Position();
    engine::RaycastHit hit;
    if (target) {
        // The search finds the target's collider within `range`; the ray must then reach it.
        return Sight(origin, point, hit) && hit.object == target;
    }
    const float distance = Vec3::Distance(WithY(point, origin.y), origin);
    if (distance > range) return false;
    if (Sight(origin, point, hit)) return hit.distance >= distance;
    // Nothing in the way at all: the point is seen when it lies inside the capture cone.
    Vec3 to = (WithY(point, origin.y) - origin).Normalized();
    Vec3 forward = WithY(dinamicArcMesh->GetTransform().Forward(), 0).Normalized();
    return Vec3::Angle(to, forward) <= angleTarget * 0.5f + kEdgeToleranceDegrees;
}

void Watcher::TryCapture(Player& player, const engine::RaycastHit& hit) {
    if (captured_ || !player.IsFarting()) return;
    // Something else took the ray first: the view is blocked.
    if (hit.object != &player.Object()) return;
    captured_ = true;
    if (auto* protector = GetComponent<IProtector>()) protector->Protect();
    player.Fall();
    SetEnabled(false);
    PersuitAnimation(player.GetTransform());
    onFound.Invoke();
    OnFound.Raise(this, &player);
}

void Watcher::PersuitAnimation(engine::Transform& target) {
    if (dinamicArcMesh) dinamicArcMesh->Object().SetActive(false);
    auto* animator = Object().GetComponentInChildren<Brindle::AnimatorController>();

    engine::Transform& self = GetTransform();
    const Vec3 from = self.Position();
    const Vec3 to = target.Position();
    const float distance = Vec3::Distance(from, to);
    // Stops short on the guard's side, stepping back if it already stood closer than that.
    const Vec3 end = to - (to - from).Normalized() * kStopDistance;
    self.LookAt(to);

    // The whole distance sets the time, not what is left of it after stopping short.
    const float seconds = runSpeed > 0 ? distance / runSpeed : 0;
    auto alive = [animator] { return animator && !animator->IsDestroyed(); };
    engine::Tween::Move(self, end, seconds)
        .OnStart([animator, alive] {
            if (alive()) animator->SetState(Brindle::AnimatorController::Running);
        })
        .OnComplete([this, animator, alive] {
            if (alive()) animator->SetState(Brindle::AnimatorController::Idle);
            onCapture.Invoke();
        })
        .SetLink(*this);
}

}  // namespace Brindle::Puffgrove
