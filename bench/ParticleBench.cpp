// One frame of a fart cloud on a crowded floor: 2,000 particles flying through 100 capsule
// people and 200 rotated walls, colliding with the people's layer and reporting hits.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/StressWalls.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

using namespace engine;

namespace {

// Used both as the people's layer and, shifted to 1 << 9, as the only bit in the cloud's collision
// mask, so the walls are left out of that mask.
constexpr int kPeopleLayer = 9;

class HitCounter : public Component {
public:
    void OnParticleHit(SceneObject&) override { ++hits; }
    long hits = 0;
};

// The clock and the systems are declared before the runtime that is given their addresses. Members
// are destroyed in reverse order, so the runtime goes first, while they still exist.
class CrowdedFloor {
public:
    CrowdedFloor() : runtime(&clock), rng(2024) {
        runtime.AddSystem(&physics);
        Scene& scene = runtime.LoadEmptyScene("ParticleBench");
        bench_support::AddStressWalls(scene, rng);
        // People packed around the player, where a cloud meets them.
        for (int i = 0; i < 100; ++i) {
            SceneObject& person = scene.CreateObject("Person");
            person.SetLayer(kPeopleLayer);
            person.GetTransform().SetPosition({Uniform(-6, 6), 0, Uniform(-6, 6)});
            auto& capsule = person.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
        }
        Physics::SyncTransforms();
        SceneObject& player = scene.CreateObject("Fart");
        // The object stays inactive until every setting is in place, and Emit comes last so that
        // all 2,000 particles start from these settings.
        player.SetActive(false);
        player.GetTransform().SetPosition({0, 0.8f, 0});
        cloud = &player.AddComponent<ParticleSystem>();
        cloud->playOnAwake = false;
        cloud->maxParticles = 2000;
        // Far longer than the 2 seconds (120 steps of 1/60 s) between refills, so particles do not
        // run out by age and the load stays near 2,000.
        cloud->startLifetime = 1e6f;
        cloud->startSpeed = {1, 3};
        cloud->shape = ParticleShape::SPHERE;
        cloud->shapeRadius = 0.5f;
        cloud->collision = true;
        cloud->collidesWith = 1u << kPeopleLayer;
        cloud->randomSeed = 11;
        counter = &player.AddComponent<HitCounter>();
        player.SetActive(true);
        cloud->Emit(2000);
    }

    ManualClock clock;
    PhysicsSystem physics;
    Runtime runtime;
    ParticleSystem* cloud = nullptr;
    HitCounter* counter = nullptr;

private:
    float Uniform(float lo, float hi) { return bench_support::Uniform(rng, lo, hi); }
    std::mt19937 rng;
};

void BM_ParticleCloudFrame(benchmark::State& state) {
    CrowdedFloor floor;
    // The particle system is stepped directly instead of through the runtime, so no other part of
    // a frame is timed.
    ParticleSystemsSystem particles;
    int frames = 0;
    for (auto _ : state) {
        // A cloud that has spread over a few seconds is thinner: start every 120 frames afresh.
        if (++frames % 120 == 0) {
            state.PauseTiming();
            floor.cloud->Clear();
            floor.cloud->Emit(2000);
            state.ResumeTiming();
        }
        particles.Simulate(1.0f / 60.0f);
    }
    state.counters["particles"] = double(floor.cloud->ParticleCount());
    // The hits are summed over all particles, so the average can be well above one per frame.
    state.counters["hits_per_frame"] = double(floor.counter->hits) / double(frames);
}
BENCHMARK(BM_ParticleCloudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
