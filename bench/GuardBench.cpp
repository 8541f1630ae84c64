// Guards searching on a stress level: 200 rotated wall boxes over 70 x 70 units and 50 guards
// within range of the player (range 12, 90-degree cones), facing the player, who does not fart,
// so every search runs its whole check: the one-slot ball query, the sight ray and the angle.
// Measures the guards' frame step on a searching (even) frame, cones not rebuilt.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "bench/StressWalls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/people/Watcher.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/Player.h"

using namespace engine;
using Brindle::Puffgrove::DinamicArcMesh;
using Brindle::Puffgrove::Player;
using Brindle::Puffgrove::Watcher;

namespace {

constexpr int kPlayerLayer = 8;

class GuardLevel {
public:
    GuardLevel() : runtime(&clock), rng(2024) {
        runtime.AddSystem(&physics);
        runtime.AddSystem(&tweens);
        Scene& scene = runtime.LoadEmptyScene("GuardBench");
        bench_support::AddStressWalls(scene, rng);

        SceneObject& p = scene.CreateObject("Player");
        p.SetLayer(kPlayerLayer);
        p.GetTransform().SetPosition(OpenSpot({0, 0, 0}, 5, 0.6f));
        p.AddComponent<CharacterController>();
        p.AddComponent<Player>();
        Physics::SyncTransforms();
        const Vec3 target = p.GetTransform().Position();

        for (int i = 0; i < 50; ++i) {
            Vec3 at = OpenSpot(target, 11, 0.5f);
            Vec3 toPlayer = target - at;
            SceneObject& guard = scene.CreateObject("Guard");
            guard.GetTransform().SetPosition(at);
            guard.GetTransform().SetRotation(Quat::LookRotation({toPlayer.x, 0, toPlayer.z}));

            SceneObject& cone = scene.CreateObject("Cone");
            cone.SetActive(false);
            cone.AddComponent<MeshFilter>();
            cone.AddComponent<MeshRenderer>();
            auto& arc = cone.AddComponent<DinamicArcMesh>();
            arc.autoInit = false;
            arc.isDinamic = false;  // built once: only the search is measured
            cone.SetActive(true);

            auto& w = guard.AddComponent<Watcher>();
            w.range = 12;
            w.angle = 90;
            w.angleTarget = 60;
            w.layerMask = 1u << kPlayerLayer;
            w.dinamicArcMesh = &arc;
            w.arcFollowTransform = &guard.GetTransform();
            watchers.push_back(&w);
        }
        do runtime.Frame(0.02);
        while (Time::FrameCount() % 2 != 0);
    }

    ManualClock clock;
    PhysicsSystem physics;
    TweenSystem tweens;
    Runtime runtime;
    std::vector<Watcher*> watchers;

private:
    float Uniform(float lo, float hi) { return bench_support::Uniform(rng, lo, hi); }

    // A floor-level point within `radius` of `around` and at least `clearance` from every wall.
    Vec3 OpenSpot(Vec3 around, float radius, float clearance) {
        for (;;) {
            float a = Uniform(0, 6.2831853f), r = radius * std::sqrt(Uniform(0, 1));
            Vec3 p{around.x + r * std::cos(a), 1, around.z + r * std::sin(a)};
            if (std::fabs(p.x) > 34 || std::fabs(p.z) > 34) continue;
            Collider* hit[1];
            if (Physics::OverlapSphere(p, clearance, 1u, hit, 1) == 0) return {p.x, 0, p.z};
        }
    }

    std::mt19937 rng;
};

GuardLevel& Level() {
    static GuardLevel level;
    return level;
}

// One searching frame of all 50 guards.
void BM_GuardSearches50(benchmark::State& state) {
    GuardLevel& level = Level();
    for (auto _ : state) {
        for (Watcher* w : level.watchers) w->OnFrame();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_guard"] = benchmark::Counter(double(level.watchers.size()),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_GuardSearches50)->Unit(benchmark::kMicrosecond);

}  // namespace
