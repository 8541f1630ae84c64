/*
 * Compares squared distances with squared reaches, which avoids square roots. The centre is
 * measured against the nearest point of the other solid.
 */
#include "engine/physics/SphereOverlap.h"

namespace engine {

bool Overlaps(const Sphere& ball, const Sphere& other) {
    float r = ball.radius + other.radius;
    return (ball.center - other.center).SqrLength() <= r * r;
}

bool Overlaps(const Sphere& ball, const Capsule& capsule) {
    float r = ball.radius + capsule.radius;
    return (ball.center - ClosestPointOnSegment(ball.center, capsule.a, capsule.b)).SqrLength() <= r * r;
}

bool Overlaps(const Sphere& ball, const OrientedBox& box) {
    Vec3 q = box.ToLocal(ball.center);
    Vec3 excess;
    for (int i = 0; i < 3; ++i) {
        float v = q[i], h = box.halfExtents[i];
        // Signed distance past the face: with h = 2, v = 3 gives 1, v = -3 gives -1, v = 1 gives
        // 0.
        excess[i] = v > h ? v - h : (v < -h ? v + h : 0.0f);
    }
    return excess.SqrLength() <= ball.radius * ball.radius;
}

}  // namespace engine
