// The physics queries on a generated stress level: 200 rotated wall boxes over 70 x 70 units,
// 100 capsule people, 50 guards with 90-degree vision cones of range 12, the player's 361-ray
// disc, one sphere overlap and one character move.

#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

constexpr int kWallLayer = 0;
constexpr int kPeopleLayer = 9;
constexpr int kPlayerLayer = 8;
constexpr float kRange = 12.0f;

// Builds the whole level from one fixed seed, so every run queries the same layout. The order of
// the draws is part of that layout: adding or moving one random call shifts everything placed
// after it. The walls must be created first, because OpenSpot tests candidates against them.
class StressLevel {
public:
    StressLevel() : rng_(2024) {
        auto uniform = [this](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); };
        for (int i = 0; i < 200; ++i) {
            ColliderDesc wall;
            wall.shape.kind = ShapeKind::BOX;
            wall.shape.size = {uniform(2, 8), 2, uniform(0.3f, 1)};
            wall.pose = {{uniform(-35, 35), 1, uniform(-35, 35)}, Quat::Euler(0, uniform(0, 180), 0), {1, 1, 1}};
            wall.layer = kWallLayer;
            world.CreateCollider(wall);
        }
        for (int i = 0; i < 100; ++i) {
            ColliderDesc person;
            person.shape.kind = ShapeKind::CAPSULE;
            person.shape.radius = 0.3f;
            person.shape.height = 1.8f;
            // The centre is raised by 0.9, half the height of 1.8, so the pose position is at the
            // person's feet on the floor.
            person.shape.center = {0, 0.9f, 0};
            // Only walls are tested, so people may overlap one another.
            person.pose.position = OpenSpot(0.4f);
            person.layer = kPeopleLayer;
            people.push_back(world.CreateCollider(person));
        }
        for (int i = 0; i < 50; ++i) {
            // Guards are bare points with a facing and have no collider, so their own rays cannot
            // hit them. At height 1 the rays leave at the middle of the walls, which are 2 high
            // and centred at 1.
            guards.push_back(OpenSpot(0.5f) + Vec3(0, 1, 0));
            guardFacing.push_back(uniform(0, 360));
        }
        ColliderDesc player;
        player.shape.kind = ShapeKind::CAPSULE;
        player.shape.radius = 0.5f;
        player.shape.height = 2.0f;
        // No centre offset is set here, so the pose itself is raised by 1, half the capsule's
        // height of 2.
        player.pose.position = OpenSpot(0.6f) + Vec3(0, 1, 0);
        player.layer = kPlayerLayer;
        player.isCharacter = true;
        // The local description hides the member of the same name, so this-> is needed to reach
        // the member.
        this->player = world.CreateCollider(player);
        world.Step(0.02f);
    }

    // A floor-level point at least `clearance` from every wall.
    Vec3 OpenSpot(float clearance) {
        for (;;) {
            // Values in braces are evaluated left to right, so x is always drawn before z and the
            // layout does not depend on the compiler.
            Vec3 p{std::uniform_real_distribution<float>(-34, 34)(rng_), 1,
                   std::uniform_real_distribution<float>(-34, 34)(rng_)};
            // One slot is enough, since only the difference between no wall and some wall matters.
            PhysicsCollider* hit[1];
            if (world.OverlapSphere(p, clearance, 1u << kWallLayer, hit, 1) == 0) return {p.x, 0, p.z};
        }
    }

    PhysicsWorld world;
    std::vector<PhysicsCollider*> people;
    std::vector<Vec3> guards;
    std::vector<float> guardFacing;
    PhysicsCollider* player = nullptr;

private:
    std::mt19937 rng_;
};

// The level is built on the first call and then shared by the benchmarks that ask for it. Those
// that move the player or the people leave them moved for whichever runs next, so results can
// depend on which benchmarks were selected and in what order.
StressLevel& Level() {
    static StressLevel level;
    return level;
}

// Directions of a fan about world up, from `start` degrees in steps of `step`, as the arc mesh
// accumulates them.
void Fan(std::vector<Vec3>& out, float facing, float start, float end, float step) {
    out.clear();
    for (float a = start; a <= end; a += step) out.push_back(Quat::AngleAxis(facing + a, Vec3::Up()) * Vec3::Forward());
}

// The sight rays can hit walls, people and the player alike, so the nearest of any of them ends a
// ray.
constexpr uint32_t kSight = (1u << kWallLayer) | (1u << kPeopleLayer) | (1u << kPlayerLayer);

void BM_PhysicsDisc361(benchmark::State& state) {
    StressLevel& level = Level();
    std::vector<Vec3> dirs;
    Fan(dirs, 0, 0, 360, 1);
    // One result slot for each direction.
    std::vector<RaycastHit> hits(dirs.size());
    Vec3 origin = level.player->WorldCenter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.world.RaycastFan(origin, dirs, kRange, kSight, hits));
    }
    // The count is multiplied by the iterations, divided by the time and then inverted, which
    // gives time per ray: a pass of 361 rays taking 36.1 microseconds reports 0.1 microseconds.
    state.counters["ns_per_ray"] = benchmark::Counter(double(dirs.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsDisc361);

// Every guard's cone plus the player's disc: what one frame of arc meshes casts.
void BM_PhysicsAllArcsOneFrame(benchmark::State& state) {
    StressLevel& level = Level();
    std::vector<std::vector<Vec3>> cones(level.guards.size());
    for (size_t g = 0; g < cones.size(); ++g) Fan(cones[g], level.guardFacing[g], -45, 45, 1);
    std::vector<Vec3> disc;
    Fan(disc, 0, 0, 360, 1);
    // Sized for the longest fan, the disc of 361; the cones of 91 rays reuse the front of the same
    // buffer.
    std::vector<RaycastHit> hits(361);
    Vec3 playerAt = level.player->WorldCenter();
    // The total is 361 for the disc plus 50 cones of 91, which makes 4,911 rays a pass.
    size_t rays = disc.size();
    for (auto& c : cones) rays += c.size();
    for (auto _ : state) {
        for (size_t g = 0; g < cones.size(); ++g)
            benchmark::DoNotOptimize(level.world.RaycastFan(level.guards[g], cones[g], kRange, kSight, hits));
        benchmark::DoNotOptimize(level.world.RaycastFan(playerAt, disc, kRange, kSight, hits));
    }
    state.counters["rays"] = double(rays);
    state.counters["ns_per_ray"] =
        benchmark::Counter(double(rays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsAllArcsOneFrame)->Unit(benchmark::kMicrosecond);

// The guards' cones without the player's disc, so the difference from the benchmark above is what
// the disc adds.
void BM_PhysicsCones50x91(benchmark::State& state) {
    StressLevel& level = Level();
    std::vector<std::vector<Vec3>> cones(level.guards.size());
    for (size_t g = 0; g < cones.size(); ++g) Fan(cones[g], level.guardFacing[g], -45, 45, 1);
    std::vector<RaycastHit> hits(91);
    for (auto _ : state) {
        for (size_t g = 0; g < cones.size(); ++g)
            benchmark::DoNotOptimize(level.world.RaycastFan(level.guards[g], cones[g], kRange, kSight, hits));
    }
    // These constants repeat the number of guards and the rays per cone; they must change together
    // with the level and the fan's limits.
    state.counters["ns_per_ray"] =
        benchmark::Counter(50.0 * 91.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsCones50x91)->Unit(benchmark::kMicrosecond);

// The same 91 rays of one cone cast one by one, for comparison with the fan.
void BM_PhysicsSingleRays91(benchmark::State& state) {
    StressLevel& level = Level();
    std::vector<Vec3> cone;
    Fan(cone, level.guardFacing[0], -45, 45, 1);
    RaycastHit hit;
    for (auto _ : state) {
        for (const Vec3& d : cone) benchmark::DoNotOptimize(level.world.Raycast(level.guards[0], d, kRange, kSight, hit));
    }
    state.counters["ns_per_ray"] =
        benchmark::Counter(91.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsSingleRays91);

// A guard looking for the player: range 12, the player's layer only, a one-slot buffer.
void BM_PhysicsOverlapSphereGuard(benchmark::State& state) {
    StressLevel& level = Level();
    Collider* slot[1];
    size_t g = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.world.OverlapSphere(level.guards[g], kRange, 1u << kPlayerLayer, slot, 1));
        // Moves on to the next guard and wraps from 49 to 0, so the result averages over near and
        // far guards instead of one lucky position.
        g = (g + 1) % level.guards.size();
    }
}
BENCHMARK(BM_PhysicsOverlapSphereGuard);

// Everything within 2 units of a spot, walls and people, into a buffer of 16.
void BM_PhysicsOverlapSphereCrowd(benchmark::State& state) {
    StressLevel& level = Level();
    PhysicsCollider* buffer[16];
    size_t g = 0;
    for (auto _ : state) {
        // The mask covers all layers, so the player can be found here as well.
        benchmark::DoNotOptimize(level.world.OverlapSphere(level.guards[g], 2.0f, kAllLayers, buffer, 16));
        g = (g + 1) % level.guards.size();
    }
}
BENCHMARK(BM_PhysicsOverlapSphereCrowd);

// The player walking at 10 units per second, one 0.02 s move each time, turning slowly so that
// it keeps meeting walls and people.
void BM_PhysicsCharacterMove(benchmark::State& state) {
    StressLevel& level = Level();
    float heading = 0;
    int blocked = 0, moves = 0;
    for (auto _ : state) {
        heading += 3.0f;
        // A step of 0.2 is 10 units per second for 0.02 s. Turning 3 degrees a move closes a
        // circle after 120 moves, or 24 units of walking when nothing is in the way.
        Vec3 step = Quat::AngleAxis(heading, Vec3::Up()) * Vec3(0, 0, 0.2f);
        CharacterMoveResult r = level.world.MoveCharacter(level.player, step);
        // The contacts are read straight after the move they belong to. A move that touches
        // several colliders still counts once, which keeps the share between 0 and 1.
        blocked += !level.world.MoveContacts().empty();
        ++moves;
        benchmark::DoNotOptimize(r);
    }
    state.counters["touching_share"] = moves ? double(blocked) / moves : 0.0;
}
BENCHMARK(BM_PhysicsCharacterMove);

// A character pressed diagonally against a long wall, sliding along it: two sweeps a move.
void BM_PhysicsCharacterSlideAlongWall(benchmark::State& state) {
    StressLevel& level = Level();
    ColliderDesc wall;
    wall.shape.size = {1, 4, 200};
    // The wall is 1 thick and centred at x 45.5, so its near face is at 45, just beyond the
    // character's start at 44. Both lie outside the random walls, whose centres stop at 35 and
    // whose longest half-length is 4.
    wall.pose.position = {45.5f, 1, 0};
    PhysicsCollider* w = level.world.CreateCollider(wall);
    ColliderDesc desc;
    desc.shape.kind = ShapeKind::CAPSULE;
    desc.isCharacter = true;
    desc.pose.position = {44.0f, 1, -80};
    PhysicsCollider* c = level.world.CreateCollider(desc);
    Vec3 step = Vec3(1, 0, 1).Normalized() * 0.2f;
    int i = 0;
    for (auto _ : state) {
        // Each move advances at most about 0.14 along z, so 500 moves cover roughly 71 units, from
        // -80 to about -9. Going back then keeps the character well within the wall, which ends at
        // 100.
        if (++i % 500 == 0) {
            state.PauseTiming();
            level.world.SetPose(c, {{44.0f, 1, -80}, Quat::Identity(), {1, 1, 1}});
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(level.world.MoveCharacter(c, step));
    }
    state.counters["contacts"] = double(level.world.MoveContacts().size());
    // The level is shared, so both colliders are removed again; otherwise they would stay for
    // later benchmarks and pile up with each run of this one.
    level.world.DestroyCollider(c);
    level.world.DestroyCollider(w);
}
BENCHMARK(BM_PhysicsCharacterSlideAlongWall);

// One fixed step with every person moved (as patrols and tweens move them).
void BM_PhysicsStepMovingPeople(benchmark::State& state) {
    StressLevel& level = Level();
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < level.people.size(); ++i) {
            Pose pose = level.people[i]->GetPose();
            // The sine is a speed, so each person swings back and forth over about 2 units instead
            // of wandering off. Adding the index shifts the phase, so they do not all move the
            // same way at once.
            pose.position.x += 0.02f * std::sin(t + float(i));
            level.world.SetPose(level.people[i], pose);
        }
        level.world.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepMovingPeople)->Unit(benchmark::kMicrosecond);

// The same level as scene objects: one physics-system step, transforms of the moved people
// pushed to the world first, contacts dispatched after.
void BM_PhysicsSystemStepScene(benchmark::State& state) {
    // This benchmark has its own scene and seed and neither uses nor changes the shared level.
    Scene scene("Bench");
    std::mt19937 rng(7);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 200; ++i) {
        SceneObject& wall = scene.CreateObject("Wall");
        wall.GetTransform().SetPosition({uniform(-35, 35), 1, uniform(-35, 35)});
        wall.GetTransform().SetRotation(Quat::Euler(0, uniform(0, 180), 0));
        wall.AddComponent<BoxCollider>().size = {uniform(2, 8), 2, uniform(0.3f, 1)};
    }
    std::vector<Transform*> people;
    for (int i = 0; i < 100; ++i) {
        SceneObject& person = scene.CreateObject("Person");
        person.GetTransform().SetPosition({uniform(-35, 35), 0, uniform(-35, 35)});
        auto& capsule = person.AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        people.push_back(&person.GetTransform());
    }
    // The trigger areas are 6 units wide, so swinging people can cross their edges and give the
    // step contacts to report.
    for (int i = 0; i < 20; ++i) {
        SceneObject& area = scene.CreateObject("Area");
        area.GetTransform().SetPosition({uniform(-30, 30), 1, uniform(-30, 30)});
        auto& box = area.AddComponent<BoxCollider>();
        box.size = {6, 2, 6};
        box.isTrigger = true;
    }
    PhysicsSystem system;
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < people.size(); ++i) people[i]->Translate({0.02f * std::sin(t + float(i)), 0, 0});
        system.PhysicsStep(0.02f);
    }
    // The system is declared after the scene and would be destroyed first, so the scene is emptied
    // here while the system still exists, and only then is the system told.
    scene.UnloadAll();
    system.SceneUnloaded();
}
BENCHMARK(BM_PhysicsSystemStepScene)->Unit(benchmark::kMicrosecond);

}  // namespace
