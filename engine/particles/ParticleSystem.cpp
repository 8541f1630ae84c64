/*
 * Keeps a cloud in parallel arrays, where one index is the same particle throughout and the live
 * ones fill slots 0 to count_ - 1. Simulate updates velocities, then moves, collides, ages and
 * removes particles, and lastly emits new ones. Hits met on the way wait in hits_ until
 * DispatchHits runs the handlers. Allocate must come before emission, which Room limits to the
 * storage made.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleCollisionQuery.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Successive systems get distinct seeds, in creation order, so a run replays exactly.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    uint32_t z = (++counter) * 0x9E3779B9u;
    z ^= z >> 16;
    z *= 0x85EBCA6Bu;
    z ^= z >> 13;
    // A zero state would leave the xorshift in Random01 stuck at 0, so 0 becomes 1.
    return z ? z : 1u;
}

// Keeps a particle that stopped on a surface just outside it, so its next move starts clear.
constexpr float kSurfaceGap = 1e-3f;

// Used both as seconds on the cycle's clock and as a fraction of a particle in emitDebt_, to
// absorb rounding in summed frames.
constexpr float kTimeSlack = 1e-5f;

// Plain comparisons: std::fmin is a library call here, and this runs for every particle.
void Grow(Aabb& box, Vec3 p) {
    box.min = {p.x < box.min.x ? p.x : box.min.x, p.y < box.min.y ? p.y : box.min.y, p.z < box.min.z ? p.z : box.min.z};
    box.max = {p.x > box.max.x ? p.x : box.max.x, p.y > box.max.y ? p.y : box.max.y, p.z > box.max.z ? p.z : box.max.z};
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (roomKept_) ParticleSystemsSystem::KeepRoomFor(-1);
}

void ParticleSystem::OnLoad() {
    roomKept_ = true;
    ParticleSystemsSystem::KeepRoomFor(1);
    Allocate();
}

void ParticleSystem::OnCreate() {
    rng_ = randomSeed ? randomSeed : NextSeed();
    Allocate();
}

void ParticleSystem::OnEnable() {
    ParticleSystemsSystem::Register(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { ParticleSystemsSystem::Unregister(*this); }

void ParticleSystem::OnDestroy() {
    ParticleSystemsSystem::Unregister(*this);
    hits_.clear();
}

void ParticleSystem::Allocate() {
    int wanted = std::max(maxParticles, 0);
    // Storage only grows: a lowered maxParticles leaves the arrays alone and Room applies the
    // smaller limit. Growing keeps the live particles.
    if (wanted <= capacity_) return;
    size_t n = static_cast<size_t>(wanted);
    positions_.resize(n);
    velocities_.resize(n);
    sizes_.resize(n);
    colors_.resize(n);
    startSizes_.resize(n);
    startColors_.resize(n);
    ages_.resize(n);
    lifetimes_.resize(n);
    lastHit_.resize(n);
    hits_.reserve(n);
    capacity_ = wanted;
}

void ParticleSystem::Play() {
    if (playing_) return;
    Allocate();
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { count_ = 0; }

float ParticleSystem::Random01() {
    // xorshift32: plenty for puffs, and the same sequence on every machine.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to, but never reaching, 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    Vec3 origin = t.Position();
    Quat rotation = t.Rotation();
    for (int i = 0, room = Room(); i < count && count_ < room; ++i) EmitOne(origin, rotation);
}

void ParticleSystem::EmitOne(Vec3 origin, Quat rotation) {
    Vec3 localPosition, localDirection;
    if (shape == ParticleShape::SPHERE) {
        // A uniform z and angle spread directions evenly over the sphere. The cube root below
        // evens out the ball's volume, where a plain random radius would crowd the centre.
        float z = 2.0f * Random01() - 1.0f;
        float phi = 2.0f * kPi * Random01();
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        localDirection = {ring * std::cos(phi), ring * std::sin(phi), z};
        localPosition = localDirection * (shapeRadius * std::cbrt(Random01()));
    } else {
        // A point on the emitting disc; the farther out it is, the wider its direction leans.
        float r = std::sqrt(Random01());
        float phi = 2.0f * kPi * Random01();
        float c = std::cos(phi), s = std::sin(phi);
        localPosition = {c * r * shapeRadius, s * r * shapeRadius, 0};
        float theta = shapeAngle * kDeg2Rad * r;
        localDirection = {std::sin(theta) * c, std::sin(theta) * s, std::cos(theta)};
    }
    size_t i = static_cast<size_t>(count_++);
    positions_[i] = origin + rotation * localPosition;
    velocities_[i] = rotation * localDirection * startSpeed.At(Random01());
    startSizes_[i] = startSize.At(Random01());
    startColors_[i] = startColor;
    sizes_[i] = startSizes_[i];
    colors_[i] = startColor;
    ages_[i] = 0;
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    lifetimes_[i] = std::max(startLifetime.At(Random01()), 1e-4f);
    lastHit_[i] = 0;
}

void ParticleSystem::Kill(int index) {
    // The last live particle fills the gap, so removal is cheap but changes the order. The count
    // must be above 0 on entry.
    size_t i = static_cast<size_t>(index), last = static_cast<size_t>(--count_);
    if (i == last) return;
    positions_[i] = positions_[last];
    velocities_[i] = velocities_[last];
    sizes_[i] = sizes_[last];
    colors_[i] = colors_[last];
    startSizes_[i] = startSizes_[last];
    startColors_[i] = startColors_[last];
    ages_[i] = ages_[last];
    lifetimes_[i] = lifetimes_[last];
    lastHit_[i] = lastHit_[last];
}

void ParticleSystem::Simulate(float dt, std::span<ParticleForceField* const> fields, ParticleCollisionQuery& query) {
    if (dt <= 0) return;
    const PhysicsWorld& world = PhysicsWorld::Instance();
    Vec3 gravity = world.Gravity() * gravityModifier;

    // Velocities first, so the cloud's bounds for the collision query cover the real moves.
    Aabb moves{};
    for (int i = 0; i < count_; ++i) {
        size_t k = static_cast<size_t>(i);
        Vec3 v = velocities_[k] + gravity * dt;
        if (externalForces)
            for (ParticleForceField* f : fields) v += f->AccelerationAt(positions_[k]) * dt;
        velocities_[k] = v;
        if (collision) {
            Vec3 from = positions_[k], to = from + v * dt;
            if (i == 0) moves = {from, from};
            Grow(moves, from);
            Grow(moves, to);
        }
    }
    bool colliding = collision && count_ > 0;
    if (colliding) query.Begin(world, moves, collidesWith);

    for (int i = 0; i < count_;) {
        size_t k = static_cast<size_t>(i);
        Vec3 from = positions_[k];
        Vec3 v = velocities_[k];
        // The same sum as in the first loop, so both ends lie within the bounds given to Begin, as
        // Segment requires.
        Vec3 to = from + v * dt;
        float age = ages_[k] + dt;
        ParticleSegmentHit hit;
        if (colliding && query.Segment(from, to, hit)) {
            Vec3 n = hit.normal;
            to = hit.point + n * kSurfaceGap;
            float into = Vec3::Dot(v, n);
            // Only motion into the surface is reflected. With v = (0, -4, 0), n = (0, 1, 0) and
            // bounce 0.5, v.y becomes -4 + 6 = 2; a dampen of 0.25 then leaves 1.5.
            if (into < 0) v -= n * ((1.0f + bounce) * into);
            velocities_[k] = v * (1.0f - Clamp01(dampen));
            age += lifetimeLoss * lifetimes_[k];
            uint32_t id = hit.collider->Id();
            // A particle adds at most one hit per step, so a queue that starts empty fits the room
            // reserved in Allocate and push_back never reallocates.
            if (sendCollisionMessages && lastHit_[k] != id && hits_.size() < hits_.capacity())
                hits_.push_back({hit.collider, hit.collider->Object()});
            lastHit_[k] = id;
        }
        positions_[k] = to;
        if (age >= lifetimes_[k]) {
            // Kill puts the last particle, not yet moved this frame, into slot i, so i must not
            // advance.
            Kill(i);
            continue;
        }
        ages_[k] = age;
        float life = age / lifetimes_[k];
        sizes_[k] = startSizes_[k] * Lerp(1.0f, endSizeScale, life);
        Color c = startColors_[k];
        if (fadeOut) c.a *= 1.0f - life;
        colors_[k] = c;
        ++i;
    }

    if (emitting_) EmitOverTime(dt);
    // A cycle that does not loop has ended: playing ends with its last particle.
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::EmitOverTime(float dt) {
    const Transform& t = GetTransform();
    Vec3 origin = t.Position();
    Quat rotation = t.Rotation();
    // The lower bound lets the loop below advance on every pass, even with a duration of 0.
    float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // A long frame may cross the end of the cycle (and, looping, start the next ones). Times
    // within kTimeSlack of the cycle's end count as the end, so summed frame times that fall a
    // hair short do not leave a sliver of cycle for the next frame.
    while (remaining > kTimeSlack && emitting_) {
        if (time_ >= cycle - kTimeSlack) {
            if (!looping) {
                emitting_ = false;
                break;
            }
            time_ = 0;
        }
        // Splits the frame at the cycle's end: looping with a cycle of 5, time_ 4.99 and dt 0.03,
        // it steps 0.01, wraps to 0, then steps 0.02.
        float step = std::min(remaining, cycle - time_);
        float end = time_ + step;
        bool closesCycle = end >= cycle - kTimeSlack;
        if (closesCycle) end = cycle;
        // A step's start counts and its end does not, so adjoining steps never fire a burst twice.
        // The closing step includes its end, or a burst at 5 in a 5 second cycle would be lost.
        for (const ParticleBurst& b : bursts)
            if (b.time >= time_ && (b.time < end || (closesCycle && b.time <= cycle)))
                for (int n = 0, room = Room(); n < b.count && count_ < room; ++n) EmitOne(origin, rotation);
        emitDebt_ += emissionRate * step;
        // At 10 per second and 0.016 s frames the debt grows by 0.16; the seventh frame reaches
        // 1.12, emits one and carries 0.12. Debt is paid even without room, so a full cloud builds
        // no backlog.
        while (emitDebt_ >= 1.0f - kTimeSlack) {
            emitDebt_ -= 1.0f;
            if (count_ < Room()) EmitOne(origin, rotation);
        }
        time_ = end;
        remaining -= step;
    }
    // Catches a cycle that ended exactly with this frame, so Simulate can end playing in the same
    // call.
    if (time_ >= cycle - kTimeSlack && !looping) emitting_ = false;
}

void ParticleSystem::DispatchHits() {
    if (hits_.empty()) return;
    SceneObject& self = Object();
    // Handlers may destroy things, add components or emit: index loops over what is there now.
    for (size_t h = 0; h < hits_.size() && !IsDestroyed() && self.ActiveInHierarchy(); ++h) {
        PendingHit hit = hits_[h];
        if (!hit.collider->InWorld() || !hit.object || hit.object->IsDestroyed()) continue;
        // Taken before the handlers run, so components they add do not get this hit; the second
        // loop test covers a list that shrank.
        size_t n = self.Components().size();
        for (size_t c = 0; c < n && c < self.Components().size(); ++c) {
            Component* target = self.Components()[c].get();
            if (!target->IsDestroyed()) target->OnParticleHit(*hit.object);
        }
    }
    hits_.clear();
}

void FieldCodec<ParticleRange>::Load(ParticleRange& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
    if (j.is_number()) {
        out = ParticleRange(j.get<float>());
        return;
    }
    float v[2];
    LoadFloats(v, 2, 2, j, p, "a number or [min, max]");
    out = ParticleRange(v[0], v[1]);
}

void FieldCodec<ParticleBurst>::Load(ParticleBurst& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
    float v[2];
    LoadFloats(v, 2, 2, j, p, "a burst [time, count]");
    // A count of 3.0 passes, 2.5 and -1 are refused, so the cast below drops no fraction.
    if (v[1] < 0 || v[1] != std::floor(v[1])) throw FieldError(p + "/1", "a burst's count must be a whole number, 0 or more");
    out = {v[0], static_cast<int>(v[1])};
}

}  // namespace engine
