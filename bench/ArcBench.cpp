// Arc meshes on a generated stress level: 200 rotated wall boxes over 70 x 70 units, 100 capsule
// people, 50 guards with 90-degree vision cones of range 12 and the player's 361-ray disc, all
// rebuilt as the frame's after-frame step rebuilds them (rays, vertices, normals, bounds). The
// level follows the physics bench's recipe, built from scene components.
// The plain cases keep every arc where it is, so a rebuild finds its rim unmoved; the Moving
// cases step each arc between two poses a little apart, so every rim moves every round.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "bench/StressWalls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "game/player/DinamicArcMesh.h"

using namespace engine;
using Brindle::Puffgrove::DinamicArcMesh;

namespace {

constexpr int kWallLayer = 0;
constexpr int kPeopleLayer = 9;
constexpr uint32_t kSight = (1u << kWallLayer) | (1u << kPeopleLayer);

class ArcLevel {
public:
    ArcLevel() : runtime(&clock), rng(2024) {
        runtime.AddSystem(&physics);
        Scene& scene = runtime.LoadEmptyScene("ArcBench");
        bench_support::AddStressWalls(scene, rng);
        for (int i = 0; i < 100; ++i) {
            SceneObject& person = scene.CreateObject("Person");
            person.SetLayer(kPeopleLayer);
            person.GetTransform().SetPosition(OpenSpot(0.4f));
            auto& capsule = person.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
        }
        Physics::SyncTransforms();
        for (int i = 0; i < 50; ++i) {
            DinamicArcMesh& cone = Arc(scene, OpenSpot(0.5f) + Vec3(0, 1, 0), Uniform(0, 360));
            cone.startAngle = -45;
            cone.angleArc = 45;
            cone.radius = 12;
            cone.Object().SetActive(true);
            arcs.push_back(&cone);
        }
        DinamicArcMesh& disc = Arc(scene, OpenSpot(0.6f) + Vec3(0, 1, 0), 0);
        disc.radius = 12;
        disc.Object().SetActive(true);
        arcs.push_back(&disc);
        runtime.Frame(0.02);
        for (DinamicArcMesh* a : arcs) {
            rays += a->vertices.size() - 1;
            const Transform& t = a->GetTransform();
            poses.push_back({Pose{t.Position(), t.Rotation()},
                             Pose{t.Position() + Vec3(0.05f, 0, 0.03f), Quat::Euler(0, 1.5f, 0) * t.Rotation()}});
        }
    }

    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    ManualClock clock;
    PhysicsSystem physics;
    Runtime runtime;
    std::vector<DinamicArcMesh*> arcs;  // the 50 cones, then the disc
    std::vector<std::array<Pose, 2>> poses;  // each arc's own pose, and one nudged and turned
    size_t rays = 0;

private:
    float Uniform(float lo, float hi) { return bench_support::Uniform(rng, lo, hi); }

    // A floor-level point at least `clearance` from every wall.
    Vec3 OpenSpot(float clearance) {
        for (;;) {
            Vec3 p{Uniform(-34, 34), 1, Uniform(-34, 34)};
            Collider* hit[1];
            if (Physics::OverlapSphere(p, clearance, 1u << kWallLayer, hit, 1) == 0) return {p.x, 0, p.z};
        }
    }

    DinamicArcMesh& Arc(Scene& scene, Vec3 position, float facing) {
        SceneObject& o = scene.CreateObject("Arc");
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetRotation(Quat::Euler(0, facing, 0));
        o.AddComponent<MeshFilter>();
        o.AddComponent<MeshRenderer>();
        auto& arc = o.AddComponent<DinamicArcMesh>();
        arc.collision = kSight;
        return arc;
    }

    std::mt19937 rng;
};

ArcLevel& Level() {
    static ArcLevel level;
    return level;
}

void RebuildAll(benchmark::State& state, size_t first, size_t last, size_t rays, bool moving = false) {
    ArcLevel& level = Level();
    size_t pose = 0;
    for (auto _ : state) {
        if (moving) pose ^= 1;
        for (size_t i = first; i < last; ++i) {
            if (moving) {
                Transform& t = level.arcs[i]->GetTransform();
                t.SetPosition(level.poses[i][pose].position);
                t.SetRotation(level.poses[i][pose].rotation);
            }
            level.arcs[i]->OnAfterFrame();
        }
        benchmark::ClobberMemory();
    }
    if (moving) {
        // Leave every arc as the still cases expect it.
        for (size_t i = first; i < last; ++i) {
            level.arcs[i]->GetTransform().SetPosition(level.poses[i][0].position);
            level.arcs[i]->GetTransform().SetRotation(level.poses[i][0].rotation);
            level.arcs[i]->OnAfterFrame();
        }
    }
    state.counters["rays"] = double(rays);
    state.counters["ns_per_ray"] =
        benchmark::Counter(double(rays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What one frame rebuilds: 50 cones of 91 rays and the 361-ray disc.
void BM_ArcMeshesOneFrame(benchmark::State& state) { RebuildAll(state, 0, Level().arcs.size(), Level().rays); }
BENCHMARK(BM_ArcMeshesOneFrame)->Unit(benchmark::kMicrosecond);

void BM_ArcGuardCones50(benchmark::State& state) { RebuildAll(state, 0, 50, 50 * 91); }
BENCHMARK(BM_ArcGuardCones50)->Unit(benchmark::kMicrosecond);

void BM_ArcPlayerDisc(benchmark::State& state) { RebuildAll(state, 50, 51, 361); }
BENCHMARK(BM_ArcPlayerDisc)->Unit(benchmark::kMicrosecond);

void BM_ArcGuardCones50Moving(benchmark::State& state) { RebuildAll(state, 0, 50, 50 * 91, true); }
BENCHMARK(BM_ArcGuardCones50Moving)->Unit(benchmark::kMicrosecond);

void BM_ArcPlayerDiscMoving(benchmark::State& state) { RebuildAll(state, 50, 51, 361, true); }
BENCHMARK(BM_ArcPlayerDiscMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
