#pragma once
// Exact tests of a ball against the primitive solids; touching counts as overlapping.

#include "engine/physics/Primitives.h"

namespace engine {

bool Overlaps(const Sphere& ball, const Sphere& other);
bool Overlaps(const Sphere& ball, const Capsule& capsule);
bool Overlaps(const Sphere& ball, const OrientedBox& box);

}  // namespace engine
