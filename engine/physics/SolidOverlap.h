#pragma once
// Exact yes/no tests between two solids of the capsule and box kinds (a ball against anything
// is in SphereOverlap.h); touching counts as overlapping, as it does there.

#include "engine/physics/Primitives.h"

namespace engine {

bool Overlaps(const Capsule& a, const Capsule& b);
bool Overlaps(const Capsule& capsule, const OrientedBox& box);
bool Overlaps(const OrientedBox& a, const OrientedBox& b);

// The squared distance between the segments p0..p1 and q0..q1.
float SegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1);

}  // namespace engine
