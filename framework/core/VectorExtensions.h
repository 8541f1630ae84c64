/*
 * Builds changed copies of engine vectors in constant expressions or at run time. Arguments come
 * by value, so the caller's vector stays as it was and the result has to be used.
 */
#pragma once
// Copies of a vector with one component scaled, offset or replaced:
//   VectorExtensions::WithY(position, 0) keeps a mover on the floor.

#include "engine/math/Vector.h"

namespace Brindle {

// Overloads are picked by vector type; the Z variants exist for Vec3 alone.
class VectorExtensions {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    // Multiplies one component: ScaleY of (1, 2, 3) by 2 gives (1, 4, 3).
    static constexpr Vec3 ScaleX(Vec3 v, float value) { return {v.x * value, v.y, v.z}; }
    static constexpr Vec3 ScaleY(Vec3 v, float value) { return {v.x, v.y * value, v.z}; }
    static constexpr Vec3 ScaleZ(Vec3 v, float value) { return {v.x, v.y, v.z * value}; }
    static constexpr Vec2 ScaleX(Vec2 v, float value) { return {v.x * value, v.y}; }
    static constexpr Vec2 ScaleY(Vec2 v, float value) { return {v.x, v.y * value}; }

    // Offsets one component, downwards for a negative value: AddZ of (1, 2, 3) by -3 gives (1, 2,
    // 0).
    static constexpr Vec3 AddX(Vec3 v, float value) { return {v.x + value, v.y, v.z}; }
    static constexpr Vec3 AddY(Vec3 v, float value) { return {v.x, v.y + value, v.z}; }
    static constexpr Vec3 AddZ(Vec3 v, float value) { return {v.x, v.y, v.z + value}; }
    static constexpr Vec2 AddX(Vec2 v, float value) { return {v.x + value, v.y}; }
    static constexpr Vec2 AddY(Vec2 v, float value) { return {v.x, v.y + value}; }

    // Discards the old component: WithX of (1, 2, 3) with 9 gives (9, 2, 3).
    static constexpr Vec3 WithX(Vec3 v, float value) { return {value, v.y, v.z}; }
    static constexpr Vec3 WithY(Vec3 v, float value) { return {v.x, value, v.z}; }
    static constexpr Vec3 WithZ(Vec3 v, float value) { return {v.x, v.y, value}; }
    static constexpr Vec2 WithX(Vec2 v, float value) { return {value, v.y}; }
    static constexpr Vec2 WithY(Vec2 v, float value) { return {v.x, value}; }
};

}  // namespace Brindle
