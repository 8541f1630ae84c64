// The whole game on a stress level, run by the engine host headless: the shipped Game scene
// playing level 1, its level put away, and beside it a generated area of N rotated walls over
// 70 x 70 units, G guards (the game's guard prefab, with 91-ray cones of range 12 patrolling) and
// 100 walkers (the game's walker prefab on patrols), the player steering round in circles through
// the joystick and farting with its particle cloud. The guards search the people layer, so
// nobody is caught and the frame stays in steady state.
//
// Each case reports the frame's median and 99th percentile, the heap allocations per frame
// (counted by replacing the global allocator in this binary: median, most in any frame, and most
// in a frame where the fart started or stopped), and the guards' cones alone both
// as the game casts them and as plain Bullet `rayTest` calls of the same rays over the same
// solids in a separate collision world: the ratio is the one figure that survives a noisy
// machine.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/EngineComponents.h"
#include "engine/EngineHost.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/GameComponents.h"
#include "game/levels/LevelProgressionService.h"
#include "game/people/Watcher.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/IFood.h"
#include "game/player/Player.h"

// --- Counting allocator ----------------------------------------------------------------------

namespace {
// Counts calls to the replaced operator new below, from whatever thread. It is never reset, so a
// measurement reads it before and after and subtracts. Relaxed order is enough because no other
// data is published through it.
std::atomic<uint64_t> gAllocations{0};

// An `align` of 0 means an ordinary request and goes to malloc. Above the default alignment the
// size is rounded up to a multiple of `align`, as aligned_alloc wants: 40 bytes at alignment 32
// become (40 + 31) / 32 * 32 = 64. Memory from either branch can be released with std::free.
void* CountedAlloc(std::size_t size, std::size_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which the check below would take for exhaustion.
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                 : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size) { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
// The nothrow forms report failure as null, so the bad_alloc from CountedAlloc is caught here. The
// attempt has been counted by then.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size, 0);
    } catch (...) {
        return nullptr;
    }
}
// Each form of delete ends in std::free because CountedAlloc takes its memory from malloc or
// aligned_alloc. The new and delete sets have to be replaced together, and releases are not
// counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using Brindle::Puffgrove::DinamicArcMesh;
using Brindle::Puffgrove::Player;
using Brindle::Puffgrove::Watcher;

// The generated area lies well away from level 1's own ground.
constexpr float kAreaX = 400.0f;
// Used twice: as the range written into each generated guard and as the length limit of the fan
// casts in BM_StressCones. ConeRays takes its length from the arc's own radius, so the comparison
// with Bullet needs the two to agree.
constexpr float kConeRange = 12.0f;
// Simulated seconds per frame, passed in whatever the frame really took, so a slow machine plays
// the same game as a fast one.
constexpr double kDt = 1.0 / 60.0;

// A meal with a chosen value and no effect of its own when eaten. Frame() builds one on the stack
// for a single Player::Eat call.
class Gas : public Brindle::Puffgrove::IFood {
public:
    explicit Gas(int value) : value_(value) {}
    int Value() const override { return value_; }
    void Eat() override {}

private:
    int value_;
};

// Each call advances `rng`, so the order of calls decides the layout: adding or moving one draw
// shifts everything placed after it.
float Uniform(std::mt19937& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

// Builds the stress scene in its constructor, warms it up, then advances it one frame per call.
// The scene owns the cones and the player; this class only borrows pointers to them, which hold
// while the host lives.
class StressGame {
public:
    // The fixed seed gives the same area for the same guard and wall counts, so repeated runs of a
    // case can be compared.
    StressGame(int guards, int walls) : rng_(2024) {
        // The process id keeps two benches running at once apart. Within one process the path is
        // the same for each StressGame, so only one may exist at a time, and what an earlier one
        // left is cleared first.
        folder_ = std::filesystem::temp_directory_path() / ("puffgrove-stress-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Chosen before the host is built and before the first Instance() call below.
        KeyValueStore::SetDataDirectory(folder_);
        // The benchmark library may call a benchmark function several times while it settles the
        // iteration count, and each call builds a StressGame. The static initialiser keeps
        // registration in the shared registry to once per process.
        static bool registered = [] {
            auto& registry = ComponentRegistry::Instance();
            RegisterEngineComponents(registry);
            Brindle::RegisterFrameworkComponents(registry);
            Brindle::Puffgrove::RegisterGameComponents(registry);
            return true;
        }();
        (void)registered;
        EngineHostOptions options;
        options.headless = true;
        options.clock = &clock_;
        host_ = std::make_unique<EngineHost>(options);
        Runtime& runtime = host_->GetRuntime();
        runtime.SetSceneSource(SceneFile::LoadScene);

        // Progress is written before the scene loads, so that the scene starts from level 1 with a
        // chosen skin.
        KeyValueStore::Instance().SetInt("LEVEL", 1);
        KeyValueStore::Instance().SetInt("_SKIN_", Brindle::Puffgrove::CharacterSkinData::StringHash("Classic"));
        Brindle::ServiceContainer::Instance().GetSingle<Brindle::Puffgrove::LevelProgressionService>().SetLevelPlays(0);
        runtime.LoadScene("Game");
        // The start window is inspected and tapped through the live hierarchy and its screen
        // rectangles, so the scene gets two frames to settle first.
        runtime.RunFrames(2, kDt);
        Scene& scene = runtime.ActiveScene();
        if (Shown("/Canvas/ReadyWindow/PickPanel"))
            Tap("/Canvas/ReadyWindow/PickPanel/Skins/Classic");
        else
            Tap("/Canvas/ReadyWindow/TapToStart");
        // The level object is switched off, not destroyed, so the creator still holds its level
        // while the generated area takes its place.
        if (auto* creator = Find<Brindle::LevelCreator>("/LevelCreator"); creator && creator->Level())
            creator->Level()->LevelGameObject()->SetActive(false);

        // Adds the objects to the scene already running. AreaText also fills `walls_`, so it has
        // to run before the OpenSpot call that places the player.
        SceneFile::LoadSceneText(AreaText(guards, walls), "stress area", scene);
        // Keeps the cones that will really be cast: watchers switched off along with the level, or
        // without an arc mesh, are passed over. An interval of 1 degree over the 90 degree angle
        // gives 90 steps and so 91 rays.
        for (Watcher* w : scene.FindObjectsOfType<Watcher>()) {
            if (!w->Object().ActiveInHierarchy() || !w->dinamicArcMesh) continue;
            w->dinamicArcMesh->angleInterval = 1;
            cones_.push_back(w->dinamicArcMesh);
        }
        player_ = Find<Player>("/Player");
        player_->GetTransform().SetPosition(OpenSpot(0.8f));
        // The player was moved by setting its transform directly, so physics is brought up to date
        // before the first frame runs.
        Physics::SyncTransforms();
        RectTransform* stick = Find<RectTransform>("/Canvas/PlayingWindow/Joystick");
        Rect r = stick->ScreenRect();
        stickCenter_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // The finger goes down in the middle of the stick, so the circling in Frame() is a drag of
        // a pointer already held.
        Input::SimulatePointer(true, stickCenter_);
        for (int i = 0; i < 240; ++i) Frame();  // patrols under way, every buffer at its size
    }

    // The pointer is released while the host still exists, and the host is torn down before its
    // data folder is deleted.
    ~StressGame() {
        Input::SimulatePointer(false, stickCenter_);
        host_.reset();
        std::filesystem::remove_all(folder_);
    }

    // One frame of play: the finger circles on the joystick and the player farts in bursts.
    void Frame() {
        // Advanced before anything else, so after Frame() returns FartEdge() still speaks of the
        // frame just played.
        ++frame_;
        // At 0.02 radians a frame a full circle takes about 314 frames, a little over five
        // simulated seconds.
        float a = static_cast<float>(frame_) * 0.02f;
        Input::SimulatePointer(true, {stickCenter_.x + 40.0f * std::cos(a), stickCenter_.y + 40.0f * std::sin(a)});
        // A cycle is 120 frames: start on multiples of 120, stop 60 frames later, so one second on
        // and one second off. The meal is worth the full charge capacity and comes before
        // StartFart, so each burst has something to spend. The warm-up ends on frame 240, a start;
        // the first measured edge is the stop at 300.
        if (frame_ % 120 == 0) {
            Gas gas(player_->gasChargeCapacity);
            player_->Eat(gas);
            player_->StartFart();
        } else if (frame_ % 120 == 60) {
            player_->StopFart();
        }
        host_->GetRuntime().Frame(kDt);
    }

    // The frames being measured, apart from the warm-up ones for profilers
    // (valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*').
    [[gnu::noinline]] void MeasuredFrame() { Frame(); }

    // Reported as a counter, so a run in which play had ended shows up beside its timings. A
    // missing state object counts as not playing.
    bool Playing() {
        auto* state = Find<Brindle::GameStateManager>("/GameState");
        return state && state->GameState() == Brindle::GameState::PLAYING;
    }

    const std::vector<DinamicArcMesh*>& Cones() const { return cones_; }
    // The last frame started or stopped the fart.
    bool FartEdge() const { return frame_ % 60 == 0; }

private:
    template <class T>
    T* Find(const std::string& path) {
        SceneObject* o = host_->GetRuntime().ActiveScene().Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const std::string& path) {
        SceneObject* o = host_->GetRuntime().ActiveScene().Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Press and release each get a frame of their own, so that the interface sees the pointer down
    // before it goes up. The path must name an object with a RectTransform, as the result of Find
    // is used unchecked.
    void Tap(const std::string& path) {
        Rect r = Find<RectTransform>(path)->ScreenRect();
        Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        Input::SimulatePointer(true, at);
        host_->GetRuntime().Frame(kDt);
        Input::SimulatePointer(false, at);
        host_->GetRuntime().Frame(kDt);
    }

    // A floor-level point of the area at least `clearance` from every wall.
    Vec3 OpenSpot(float clearance) {
        // Draws points until one passes, with no limit on tries, so the area must keep some open
        // ground. Rejected tries also use up random numbers, so a changed clearance moves whatever
        // is placed later.
        for (;;) {
            Vec3 p{kAreaX + Uniform(rng_, -34, 34), 1, Uniform(rng_, -34, 34)};
            bool clear = true;
            for (const Wall& w : walls_) clear = clear && !w.Near(p, clearance);
            if (clear) return {p.x, 0, p.z};
        }
    }

    // Centre on the floor plane, yaw in degrees about the vertical, and full side lengths, not
    // half ones.
    struct Wall {
        float x, z, yaw, sx, sz;
        // Turns the offset into the wall's own axes, then compares it with the half sizes widened
        // by the clearance. With yaw 90, sx 4 and a point 2 away along z, lx is -2 and lz is 0, so
        // the point lies on the wall's long axis at its end and counts as near. Height is ignored,
        // and corners are tested square, so a little more than the clearance is kept there.
        bool Near(Vec3 p, float clearance) const {
            float c = std::cos(yaw * kDeg2Rad), s = std::sin(yaw * kDeg2Rad);
            float dx = p.x - x, dz = p.z - z;
            float lx = dx * c - dz * s, lz = dx * s + dz * c;
            return std::fabs(lx) <= sx * 0.5f + clearance && std::fabs(lz) <= sz * 0.5f + clearance;
        }
    };

    // Writes the area as scene text. Walls come first because OpenSpot checks guards and walkers
    // against `walls_`. At least one wall is needed: later entries always begin with a comma. The
    // stream prints six significant digits, so x = 412.3456 is written as 412.346 while `walls_`
    // keeps the full float, a difference far below the clearances.
    std::string AreaText(int guards, int walls) {
        std::ostringstream out;
        out << "{\"objects\": [";
        for (int i = 0; i < walls; ++i) {
            // Members in a braced list are evaluated left to right, which fixes the order of the
            // five random draws.
            Wall w{kAreaX + Uniform(rng_, -35, 35), Uniform(rng_, -35, 35), Uniform(rng_, 0, 180), Uniform(rng_, 2, 8),
                   Uniform(rng_, 0.3f, 1)};
            walls_.push_back(w);
            // A box 2 high centred at height 1 stands on the floor at height 0.
            out << (i ? "," : "") << "{\"name\": \"StressWall" << i << "\", \"layer\": \"Obstacle\", \"position\": ["
                << w.x << ", 1, " << w.z << "], \"rotation\": [0, " << w.yaw
                << ", 0], \"components\": [{\"type\": \"BoxCollider\", \"size\": [" << w.sx << ", 2, " << w.sz
                << "]}]}";
        }
        for (int i = 0; i < guards; ++i) {
            std::string name = "StressGuard" + std::to_string(i);
            Vec3 at = OpenSpot(0.6f);
            // The object's name is repeated inside its component paths, so each guard needs a
            // unique one. The layer mask 512 is 1 << 9, a single layer. The one waypoint is a
            // child placed 3 units along the guard's local z.
            out << ",{\"name\": \"" << name << "\", \"prefab\": \"prefabs/people/Guard\", \"position\": [" << at.x
                << ", 0, " << at.z << "], \"rotation\": [0, " << Uniform(rng_, 0, 360)
                << ", 0], \"components\": [{\"type\": \"Watcher\", \"range\": " << kConeRange
                << ", \"angle\": 90, \"angleTarget\": 60, \"layerMask\": 512, \"dinamicArcMesh\": \"" << name
                << "/Cone\", \"arcFollowTransform\": \"" << name << "/Eyes\"}, {\"type\": \"WayPointMover\", "
                << "\"wayPoints\": [\"" << name << "/P1\"], \"speed\": 1.5, \"delayBetweenPoints\": 1.6}], "
                << "\"children\": [{\"name\": \"P1\", \"position\": [0, 0, 3]}]}";
        }
        // The number of walkers is the same in each case, so cases differ only in guards and
        // walls.
        for (int i = 0; i < 100; ++i) {
            Vec3 at = OpenSpot(0.5f);
            out << ",{\"name\": \"StressWalker" << i << "\", \"prefab\": \"prefabs/people/Walker\", \"position\": ["
                << at.x << ", 0, " << at.z << "], \"rotation\": [0, " << Uniform(rng_, 0, 360) << ", 0]}";
        }
        out << "]}";
        return out.str();
    }

    std::filesystem::path folder_;
    // Declared before `host_`, which is given its address, so the clock outlives the host.
    ManualClock clock_;
    std::unique_ptr<EngineHost> host_;
    std::mt19937 rng_;
    std::vector<Wall> walls_;
    std::vector<DinamicArcMesh*> cones_;
    Player* player_ = nullptr;
    Vec2 stickCenter_{};
    // Counts calls of Frame(), warm-up included. The frames run while loading and tapping go
    // straight to the runtime and are not in it.
    int frame_ = 0;
};

// The same solids as plain Bullet objects in a collision world of their own.
class PlainBullet {
public:
    PlainBullet()
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
    // `objects_` and `shapes_` are declared after `world_` and so are destroyed before it. Without
    // this loop the world's destructor would walk pointers to freed objects.
    ~PlainBullet() {
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    // Copies the collider's shape and world pose as they are now; later movement is not followed,
    // so the solids must stay still until the casts are done.
    void Add(const PhysicsCollider& c) {
        std::unique_ptr<btCollisionShape> shape;
        btTransform pose;
        pose.setIdentity();
        switch (c.Kind()) {
            case ShapeKind::BOX: {
                const OrientedBox& b = c.WorldBox();
                shape = std::make_unique<btBoxShape>(btVector3(b.halfExtents.x, b.halfExtents.y, b.halfExtents.z));
                // btMatrix3x3 takes its numbers row by row, so the box's axes are laid out as
                // columns: local x then maps to axis[0].
                btMatrix3x3 basis(b.axis[0].x, b.axis[1].x, b.axis[2].x, b.axis[0].y, b.axis[1].y, b.axis[2].y,
                                  b.axis[0].z, b.axis[1].z, b.axis[2].z);
                pose = btTransform(basis, btVector3(b.center.x, b.center.y, b.center.z));
                break;
            }
            case ShapeKind::SPHERE: {
                const Sphere& s = c.WorldSphere();
                shape = std::make_unique<btSphereShape>(s.radius);
                pose.setOrigin(btVector3(s.center.x, s.center.y, s.center.z));
                break;
            }
            case ShapeKind::CAPSULE: {
                const Capsule& cap = c.WorldCapsule();
                Vec3 mid = (cap.a + cap.b) * 0.5f;
                // Bullet's capsule height is the distance between the two cap centres, without the
                // caps: centres at heights 0.5 and 1.5 with radius 0.5 give a height of 1 and a
                // solid 2 tall. The shape runs along Y and the pose keeps no rotation, so it
                // matches upright capsules.
                shape = std::make_unique<btCapsuleShape>(cap.radius, (cap.b - cap.a).Length());
                pose.setOrigin(btVector3(mid.x, mid.y, mid.z));
                break;
            }
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        // The pose is set before this call because the broadphase bounds are computed from it on
        // adding. The group is the collider's layer bit, so layer 9 becomes 512 and Cast can
        // filter with the engine's own mask; -1 accepts all groups.
        world_.addCollisionObject(object.get(), static_cast<int>(1u << c.Layer()), -1);
        // The collision object keeps only a raw pointer to its shape, so the shape must be owned
        // here for as long as the object.
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(object));
    }

    // Finds the closest hit, as `mask` allows. The 1 or 0 is summed by the caller, which keeps the
    // work from being optimised away.
    int Cast(Vec3 from, Vec3 to, uint32_t mask) {
        btCollisionWorld::ClosestRayResultCallback hit(btVector3(from.x, from.y, from.z), btVector3(to.x, to.y, to.z));
        hit.m_collisionFilterMask = static_cast<int>(mask);
        world_.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
        return hit.hasHit() ? 1 : 0;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// The rays a cone casts this frame, as its mesh builds them.
void ConeRays(const DinamicArcMesh& arc, std::vector<Vec3>& from, std::vector<Vec3>& to) {
    const Transform& t = arc.GetTransform();
    Vec3 origin = t.Position(), forward = t.Forward();
    // Both ends are included, which is why 90 steps make 91 rays. The interval must be above zero
    // or the loop would not end. Results are appended, so several cones can share the two vectors.
    for (float a = arc.startAngle; a <= arc.angleArc; a += arc.angleInterval) {
        float s = std::sin(a * kDeg2Rad), c = std::cos(a * kDeg2Rad);
        // Turns the forward direction about the vertical and leaves its height alone: forward (0,
        // 0, 1) at 90 degrees gives (1, 0, 0).
        Vec3 d{forward.x * c + forward.z * s, forward.y, forward.z * c - forward.x * s};
        from.push_back(origin);
        to.push_back(origin + d.Normalized() * arc.radius);
    }
}

// Takes a copy because it sorts. The index is q times the count, rounded down and held to the last
// element: 200 values at 0.99 give index 198, and four values at 0.5 give index 2, the upper of
// the middle pair. Nothing is interpolated.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Whole frames: median, p99 and allocations per frame over the timed frames.
void BM_StressFrame(benchmark::State& state) {
    StressGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> ms;
    // Room for 65536 frames up front, so that recording a result does not reallocate between timed
    // frames.
    ms.reserve(1 << 16);
    std::vector<double> allocations;
    allocations.reserve(1 << 16);
    double fartEdgeMax = 0;
    for (auto _ : state) {
        // The counter is read outside the two clock readings and the results are stored after
        // both, so neither the bookkeeping's time nor its allocations enter the figures.
        // Allocations by other threads during the frame do count.
        uint64_t before = gAllocations.load(std::memory_order_relaxed);
        auto start = std::chrono::steady_clock::now();
        game.MeasuredFrame();
        auto end = std::chrono::steady_clock::now();
        allocations.push_back(static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before));
        if (game.FartEdge()) fartEdgeMax = std::max(fartEdgeMax, allocations.back());
        // The cases use manual time, so this value, in seconds, is what the library reports and
        // what it adds up towards the minimum time.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (ms.size() < ms.capacity()) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["allocs_median"] = Percentile(allocations, 0.5);
    state.counters["allocs_max"] = allocations.empty() ? 0 : *std::max_element(allocations.begin(), allocations.end());
    state.counters["allocs_max_fart_edge"] = fartEdgeMax;
    state.counters["playing"] = game.Playing() ? 1 : 0;
    state.counters["renderers"] = RenderSystem::RegisteredCount();
}
// The first three cases raise the guards at 200 walls; the last keeps 50 guards and has ten times
// the walls, which separates the two costs.
BENCHMARK(BM_StressFrame)
    ->ArgNames({"guards", "walls"})
    ->Args({10, 200})
    ->Args({50, 200})
    ->Args({200, 200})
    ->Args({50, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The guards' cones alone as the game rebuilds them after a frame (rays, mesh and normals), and
// their rays cast as one fan per cone (answered in full, and with where each ray stops only, as
// the arcs ask), against plain Bullet `rayTest` calls of the same rays over the same solids; the
// allocations of the rebuilds.
void BM_StressCones(benchmark::State& state) {
    StressGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One mask serves all the rays, which relies on the generated guards being written with the
    // same layer mask.
    const uint32_t mask = game.Cones().empty() ? 0u : game.Cones()[0]->collision;
    std::vector<Vec3> from, to;
    // Where each cone's rays begin in the shared vectors, with the total added as a last entry: 91
    // rays a cone gives 0, 91, 182 and so on. Cone c owns the range from firstRay[c] up to
    // firstRay[c + 1].
    std::vector<size_t> firstRay;
    for (const DinamicArcMesh* cone : game.Cones()) {
        firstRay.push_back(from.size());
        ConeRays(*cone, from, to);
    }
    firstRay.push_back(from.size());
    const size_t rays = from.size();
    uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        // No game frame runs between rounds, so the guards stand still and each round rebuilds the
        // same cones that ConeRays read.
        for (DinamicArcMesh* cone : game.Cones()) cone->OnAfterFrame();
        benchmark::ClobberMemory();
    }
    double allocationsPerRound = static_cast<double>(gAllocations.load(std::memory_order_relaxed) - before) /
                                 static_cast<double>(state.iterations());

    // Rounds of every ray for about half a second; nanoseconds per ray.
    auto timed = [rays](auto&& round) {
        auto t0 = std::chrono::steady_clock::now();
        int rounds = 0;
        do {
            round();
            ++rounds;
        } while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(500));
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() /
               (rounds * double(rays));
    };
    std::vector<Vec3> directions(rays);
    for (size_t i = 0; i < rays; ++i) directions[i] = to[i] - from[i];
    std::vector<RaycastHit> hits(rays);
    int hitCount = 0;
    double fanNs = timed([&] {
        for (size_t c = 0; c + 1 < firstRay.size(); ++c) {
            // The rays of a cone share their origin, so the first one's start point serves the
            // whole fan.
            size_t a = firstRay[c], n = firstRay[c + 1] - a;
            hitCount += Physics::RaycastFan(from[a], std::span<const Vec3>(directions.data() + a, n), kConeRange, mask,
                                            std::span<RaycastHit>(hits.data() + a, n));
        }
    });
    // The same fans answered only with where each ray stops, as the arcs ask for them.
    std::vector<RayStop> stops(rays);
    double stopsNs = timed([&] {
        for (size_t c = 0; c + 1 < firstRay.size(); ++c) {
            size_t a = firstRay[c], n = firstRay[c + 1] - a;
            hitCount += Physics::RaycastFanStops(from[a], std::span<const Vec3>(directions.data() + a, n), kConeRange,
                                                 mask, std::span<RayStop>(stops.data() + a, n));
        }
    });
    // The solids are copied from the enabled colliders with no frame run since the fans were cast,
    // so both sides see the same poses. Triggers and colliders without a physics handle are left
    // out.
    PlainBullet bullet;
    for (const Collider* c : Collider::Enabled())
        if (c->Handle() && !c->IsTrigger()) bullet.Add(*c->Handle());
    double bulletNs = timed([&] {
        for (size_t i = 0; i < rays; ++i) hitCount += bullet.Cast(from[i], to[i], mask);
    });
    benchmark::DoNotOptimize(hitCount);

    state.counters["rays"] = double(rays);
    // These flags multiply the rays by the iterations, divide by the time and invert, which gives
    // seconds per ray: 4550 rays over 1000 iterations in one second come to about 2.2e-7, or 220
    // nanoseconds. The counters below hold plain nanosecond numbers.
    state.counters["rebuild_ns_per_ray"] =
        benchmark::Counter(double(rays), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fan_ns_per_ray"] = fanNs;
    state.counters["stops_ns_per_ray"] = stopsNs;
    state.counters["bullet_ns_per_ray"] = bulletNs;
    // Above 1 the fan is the faster: 300 ns against 100 ns gives 3.
    state.counters["bullet_over_fan"] = bulletNs / fanNs;
    state.counters["allocs_per_round"] = allocationsPerRound;
}
BENCHMARK(BM_StressCones)
    ->ArgNames({"guards", "walls"})
    ->Args({10, 200})
    ->Args({50, 200})
    ->Args({200, 200})
    ->Args({50, 2000})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
