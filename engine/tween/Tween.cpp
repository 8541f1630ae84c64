#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween Tween::Float(float from, float to, float seconds, std::function<void(float)> onStep) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::Float);
    auto& s = system->slots_[i];
    s.fromValue = from;
    s.toValue = to;
    s.duration = std::max(0.0f, seconds);
    s.onStep = std::move(onStep);
    return Tween(i, s.serial);
}

namespace {

template <class Slot>
void AimAt(Slot& s, Transform& target, Vec3 to, float seconds) {
    s.transform = &target;
    s.target = &target;
    s.linkObject = &target.Object();
    s.to = to;
    s.duration = std::max(0.0f, seconds);
}

}  // namespace

Tween Tween::Move(Transform& target, Vec3 to, float seconds) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::Move);
    AimAt(system->slots_[i], target, to, seconds);
    return Tween(i, system->slots_[i].serial);
}

Tween Tween::LocalMove(Transform& target, Vec3 to, float seconds) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::LocalMove);
    AimAt(system->slots_[i], target, to, seconds);
    return Tween(i, system->slots_[i].serial);
}

Tween Tween::Scale(Transform& target, Vec3 to, float seconds) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::Scale);
    AimAt(system->slots_[i], target, to, seconds);
    return Tween(i, system->slots_[i].serial);
}

Tween Tween::LookAt(Transform& target, Vec3 worldPoint, float seconds, Vec3 up) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::LookAt);
    auto& s = system->slots_[i];
    AimAt(s, target, worldPoint, seconds);
    s.up = up;
    return Tween(i, s.serial);
}

Tween Tween::PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::Punch);
    auto& s = system->slots_[i];
    AimAt(s, target, punch, seconds);
    s.vibrato = vibrato;
    s.elasticity = elasticity;
    return Tween(i, s.serial);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSystem::Kind::Call);
    auto& s = system->slots_[i];
    s.duration = std::max(0.0f, seconds);
    s.action = std::move(fn);
    s.realTime = realTime;
    return Tween(i, s.serial);
}

int Tween::Kill(const void* target, bool complete) {
    TweenSystem* system = TweenSystem::Running();
    if (!system || !target) return 0;
    int killed = 0;
    ++system->busy_;
    // By index up to today's end: completions may start tweens (appended beyond it), and no
    // slot is released while busy.
    for (size_t i = 0, n = system->active_.size(); i < n; ++i) {
        uint32_t index = system->active_[i];
        auto& s = system->slots_[index];
        if (s.serial == 0 || s.dead || s.nested || s.target != target) continue;
        ++killed;
        if (complete) system->Complete(index);
        else system->MarkDead(index);
    }
    --system->busy_;
    return killed;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = TweenSystem::Handle(index_, serial_))
        if (!s->nested && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) {
        if (s->nested) return *this;
        s->loops = loops == 0 ? 1 : std::max(-1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool realTime) {
    if (auto* s = TweenSystem::Handle(index_, serial_))
        if (!s->nested) s->realTime = realTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->target = target;
    return *this;
}

Tween& Tween::SetLink(const SceneObject& object) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->linkObject = &object;
    return *this;
}

Tween& Tween::SetLink(const Component& component) {
    if (auto* s = TweenSystem::Handle(index_, serial_))
        s->linkComponent = &component;
    return *this;
}

Tween& Tween::From() {
    auto* s = TweenSystem::Handle(index_, serial_);
    if (!s || s->started || s->fromApplied || TweenSystem::Running()->LinkGone(*s)) return *this;
    using Kind = TweenSystem::Kind;
    Transform& t = *s->transform;
    switch (s->kind) {
        case Kind::Move: s->from = s->to; s->to = t.Position(); t.SetPosition(s->from); break;
        case Kind::LocalMove: s->from = s->to; s->to = t.LocalPosition(); t.SetLocalPosition(s->from); break;
        case Kind::Scale: s->from = s->to; s->to = t.LocalScale(); t.SetLocalScale(s->from); break;
        default: return *this;
    }
    s->fromApplied = true;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* s = TweenSystem::Handle(index_, serial_))
        s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Running()) system->KillHandle(index_, serial_, complete);
}

void Tween::Pause() {
    if (auto* s = TweenSystem::Handle(index_, serial_))
        if (!s->nested) s->paused = true;
}

void Tween::Play() {
    if (auto* s = TweenSystem::Handle(index_, serial_)) s->paused = false;
}

bool Tween::IsActive() const {
    TweenSystem* system = TweenSystem::Running();
    return system && system->Alive(index_, serial_);
}

bool Tween::IsRunning() const {
    TweenSystem* system = TweenSystem::Running();
    return system && system->RunningHandle(index_, serial_);
}

float Tween::Duration() const {
    auto* s = TweenSystem::Handle(index_, serial_);
    return s ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace engine
