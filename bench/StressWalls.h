#pragma once
// The walls of the benchmarks' stress level: 200 rotated boxes over 70 x 70 units, drawn from
// the caller's generator so each benchmark keeps its own reproducible level.

#include <random>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace bench_support {

inline float Uniform(std::mt19937& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

inline void AddStressWalls(engine::Scene& scene, std::mt19937& rng) {
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetPosition({Uniform(rng, -35, 35), 1, Uniform(rng, -35, 35)});
        wall.GetTransform().SetRotation(engine::Quat::Euler(0, Uniform(rng, 0, 180), 0));
        wall.AddComponent<engine::BoxCollider>().size = {Uniform(rng, 2, 8), 2, Uniform(rng, 0.3f, 1)};
    }
    engine::Physics::SyncTransforms();
}

}  // namespace bench_support
