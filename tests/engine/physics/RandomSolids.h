#pragma once
// Seeded random solids and rays, and a brute-force ray march to check exact ray tests against.

#include "engine/physics/Primitives.h"

#include <cmath>
#include <optional>
#include <random>

namespace physics_test {

using engine::Capsule;
using engine::OrientedBox;
using engine::Quat;
using engine::Sphere;
using engine::Vec3;

class RandomSolids {
public:
    explicit RandomSolids(unsigned seed) : rng_(seed) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    Vec3 InCube(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }
    Vec3 UnitVector() {
        for (;;) {
            Vec3 v = InCube(1.0f);
            float l = v.Length();
            if (l > 0.1f && l <= 1.0f) return v / l;
        }
    }
    Quat Rotation() { return Quat::AngleAxis(Uniform(0, 360), UnitVector()); }

    Sphere MakeSphere(float spread) { return {InCube(spread), Uniform(0.1f, 1.5f)}; }
    Capsule MakeCapsule(float spread) {
        Vec3 c = InCube(spread);
        Vec3 half = UnitVector() * Uniform(0.0f, 1.5f);
        return {c - half, c + half, Uniform(0.1f, 1.0f)};
    }
    OrientedBox MakeBox(float spread) {
        return OrientedBox::FromRotation(InCube(spread), Rotation(),
                                         {Uniform(0.05f, 1.5f), Uniform(0.05f, 1.5f), Uniform(0.05f, 1.5f)});
    }

private:
    std::mt19937 rng_;
};

// First distance along the ray at which `sd` goes below -depth, marching in steps of `step`.
template <class SignedDistance>
std::optional<float> MarchToEntry(SignedDistance sd, Vec3 origin, Vec3 dir, float maxDistance, float step, float depth) {
    for (float t = 0; t <= maxDistance; t += step) {
        if (sd(origin + dir * t) < -depth) return t;
    }
    return std::nullopt;
}

}  // namespace physics_test
