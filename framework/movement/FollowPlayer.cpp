/*
 * Eases the object toward its target each physics step, swinging its position around the world
 * origin rather than along a straight line.
 */
#include "framework/movement/FollowPlayer.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Brindle {

using engine::Quat;
using engine::Vec3;

Vec3 FollowPlayer::Slerp(Vec3 from, Vec3 to, float t) {
    t = engine::Clamp01(t);
    float la = from.Length(), lb = to.Length();
    // A vector this short has no usable direction to turn, so blend straight.
    if (la < 1e-6f || lb < 1e-6f) return Vec3::Lerp(from, to, t);
    Vec3 da = from / la, db = to / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
    float cosine = engine::Clamp(Vec3::Dot(da, db), -1.0f, 1.0f);
    float theta = std::acos(cosine);
    float sine = std::sin(theta);
    Vec3 dir;
    // Parallel and opposite directions both bring sine near zero, which the general formula
    // divides by; the sign of cosine tells them apart.
    if (sine < 1e-5f) {
        if (cosine > 0) {
            dir = Vec3::Lerp(da, db, t).Normalized();
        } else {
            // Opposite directions: any axis square to them turns one into the other.
            Vec3 axis = Vec3::Cross(da, std::fabs(da.y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
            dir = Quat::AngleAxis(180.0f * t, axis) * da;
        }
    } else {
        dir = (da * std::sin((1 - t) * theta) + db * std::sin(t * theta)) / sine;
    }
    return dir * engine::Lerp(la, lb, t);
}

void FollowPlayer::OnPhysicsStep() {
    if (!target) return;
    Vec3 at = target->Position();
    Vec3 goal{folowX ? at.x + offset.x : offset.x, folowY ? at.y + offset.y : offset.y,
              folowZ ? at.z + offset.z : offset.z};
    engine::Transform& self = GetTransform();
    // With smoothSpeed 5 and a 0.02 s step, t is 0.1: a tenth of the remaining way each step.
    self.SetPosition(Slerp(self.Position(), goal, smoothSpeed * engine::Time::FixedDeltaTime()));
}

}  // namespace Brindle
