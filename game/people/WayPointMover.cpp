/*
 * Turns the way points into one looping tween sequence, built in full by Move when the object
 * starts. Positions are copied first, then each target becomes a walk with a turn, an idle state
 * and a pause.
 */
#include "game/people/WayPointMover.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/movement/AnimatorController.h"

#include <string>

namespace Brindle::Puffgrove {

using engine::Vec3;

void WayPointMover::OnStart() { Move(); }

void WayPointMover::Move() {
    // Negated so that a NaN speed is refused as well.
    if (!(speed > 0)) return;
    engine::Transform& self = GetTransform();
    const Vec3 start = self.Position();
    std::vector<Vec3> targets;
    targets.reserve(wayPoints.size() * 2);
    for (engine::Transform* point : wayPoints)
        if (point) targets.push_back(point->Position());
    if (targets.empty()) return;
    // Appends the way back without repeating the last point: A, B, C becomes A, B, C, B, A. A
    // single point adds nothing.
    for (size_t i = targets.size() - 1; i-- > 0;) targets.push_back(targets[i]);
    // Ending where it began lets every loop start from the place the previous one left it.
    targets.push_back(start);

    seq = engine::Sequence::Create();
    auto* animator = Object().GetComponentInChildren<Brindle::AnimatorController>();
    auto play = [animator](auto state) {
        return [animator, state] {
            if (animator && !animator->IsDestroyed()) animator->SetState(state);
        };
    };

    Vec3 previous = start;
    for (Vec3 target : targets) {
        seq.AppendCallback(play(std::string(kWalkingState)));
        // The object has not moved yet while this loop runs, so the leg is measured from the
        // previous target: 6 units at speed 2 take 3 seconds.
        seq.Append(engine::Tween::Move(self, target, Vec3::Distance(previous, target) / speed));
        seq.Join(engine::Tween::LookAt(self, target, kTurnSeconds, Vec3::Up()));
        seq.AppendCallback(play(Brindle::AnimatorController::Idle));
        seq.AppendInterval(delayBetweenPoints);
        previous = target;
    }
    seq.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
    seq.SetLink(*this);
}

void WayPointMover::Stop() { seq.Kill(false); }

}  // namespace Brindle::Puffgrove
