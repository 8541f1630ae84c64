#pragma once
// A cloud of simple particles simulated in world space: emitted from a cone or a sphere at the
// object's pose, moved by gravity and force fields, optionally stopped by colliders.
//
// Simulation runs in ParticleSystemsSystem::Update, once per frame with the scaled frame time,
// for every enabled system on an active object. Emission happens after the frame's moves, so
// a particle emitted this frame first moves in the next one.
//
// Collision: a particle's move over a frame is a segment tested against the solid colliders of
// the `collidesWith` layers (never triggers). On a hit the particle stops at the surface and
// bounces by `bounce`, loses `dampen` of its speed and `lifetimeLoss` of its start lifetime.
// With `sendCollisionMessages` every hit is reported once per particle and collider (a particle
// resting on the floor does not report it every frame): every component on this system's
// object gets OnParticleHit(other object), after all systems have moved this frame.
//
// Storage for `maxParticles` is made at load (again on Play if `maxParticles` grew); after
// that simulating, emitting and reporting allocate nothing.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleCollisionQuery;
class ParticleForceField;
class PhysicsCollider;

enum class ParticleShape : uint8_t { CONE, SPHERE };

// A value picked at random between two constants for each particle (min == max: a constant).
struct ParticleRange {
    float min = 0;
    float max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : min(constant), max(constant) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr float At(float t) const { return min + (max - min) * t; }
    constexpr bool operator==(const ParticleRange&) const = default;
};

struct ParticleBurst {
    float time = 0;  // seconds into the system's cycle
    int count = 0;
    constexpr bool operator==(const ParticleBurst&) const = default;
};

class ParticleSystem : public Component {
public:
    // Set in content; changes apply to particles emitted afterwards.
    float duration = 5;       // seconds of one emission cycle
    bool looping = true;      // a system that does not loop stops emitting after one cycle
    bool playOnAwake = true;  // plays whenever it is enabled
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};  // diameter, world units
    Color startColor;
    float endSizeScale = 1;  // size at the end of a particle's life, times its start size
    bool fadeOut = false;    // alpha falls to 0 over a particle's life
    float gravityModifier = 0;  // share of the physics world's gravity
    float emissionRate = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::CONE;
    float shapeAngle = 25;   // cone: half angle of the spread, degrees, around the object's forward
    float shapeRadius = 1;   // cone: radius of the emitting disc; sphere: of the emitting ball
    int maxParticles = 1000;
    bool externalForces = true;  // force fields act on it
    bool collision = false;
    uint32_t collidesWith = kAllLayers;
    float bounce = 0;
    float dampen = 0;
    float lifetimeLoss = 0;
    bool sendCollisionMessages = true;
    uint32_t randomSeed = 0;  // 0 picks a seed of its own (the same each run)

    // Starts a new emission cycle; does nothing while already playing.
    void Play();
    // Stops emitting; particles in flight live out their lives (and still collide).
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Emits `count` particles now, playing or not (as many as there is room for).
    void Emit(int count);
    // True from Play until Stop, or until a cycle that does not loop has ended and its last
    // particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }
    // Seconds into the current cycle.
    float Time() const { return time_; }

    // The live particles, one entry each, for drawing.
    std::span<const Vec3> Positions() const { return {positions_.data(), static_cast<size_t>(count_)}; }
    std::span<const Vec3> Velocities() const { return {velocities_.data(), static_cast<size_t>(count_)}; }
    std::span<const float> Sizes() const { return {sizes_.data(), static_cast<size_t>(count_)}; }
    std::span<const Color> Colors() const { return {colors_.data(), static_cast<size_t>(count_)}; }

    // One frame: moves, collides and ages the particles, then emits. Hits wait in a queue for
    // DispatchHits. Called by ParticleSystemsSystem.
    void Simulate(float dt, std::span<ParticleForceField* const> fields, ParticleCollisionQuery& query);
    // Reports the queued hits to the components of this object and empties the queue.
    void DispatchHits();

    ~ParticleSystem() override;
    void OnLoad() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool roomKept_ = false;  // counted in the particle systems' room
    struct PendingHit {
        PhysicsCollider* collider;
        SceneObject* object;
    };

    void Allocate();
    // How many may live now: `maxParticles`, within the storage made (made at load, perhaps for
    // a larger default).
    int Room() const { return std::min(capacity_, maxParticles); }
    void EmitOverTime(float dt);
    void EmitOne(Vec3 origin, Quat rotation);
    void Kill(int index);
    float Random01();

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0;
    int count_ = 0;
    int capacity_ = 0;

    std::vector<Vec3> positions_;
    std::vector<Vec3> velocities_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
    std::vector<float> startSizes_;
    std::vector<Color> startColors_;
    std::vector<float> ages_;
    std::vector<float> lifetimes_;
    std::vector<uint32_t> lastHit_;  // id of the collider last reported, 0 for none
    std::vector<PendingHit> hits_;
};

template <>
struct FieldCodec<ParticleRange> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "number or [min, max]"; }
    static void Load(ParticleRange& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

template <>
struct FieldCodec<ParticleBurst> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "burst [time, count]"; }
    static void Load(ParticleBurst& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

}  // namespace engine
