/*
 * Creates tweens and changes them through small handles, while their state lives in TweenSystem
 * slots. The factories fill a payload and pass it to Make, which claims a slot; later calls look
 * that slot up again by index and serial and do nothing if the lookup fails. Several setters also
 * refuse a tween that has started or belongs to a sequence, and still return the handle for
 * chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The common path of the factories. Without a system for new tweens the handle comes back empty;
// negative seconds become 0. A transform serves as the target that the static Kill compares, and
// its object as the link, so Kill must be given that Transform's address unless SetTarget replaces
// it.
template <class Payload>
Tween Tween::Make(Payload payload, float seconds, Transform* transform) {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(std::move(payload));
    TweenSlot& s = system->slots_[i];
    s.duration = std::max(0.0f, seconds);
    if (transform) {
        s.target = transform;
        s.linkObject = &transform->Object();
    }
    return Tween(i, s.serial);
}

namespace {

using Channel = TweenSlot::TransformValue::Channel;

// Fills in only the destination; the start value is left for when the tween starts.
TweenSlot::TransformValue Lerp(Transform& target, Channel channel, Vec3 to) {
    TweenSlot::TransformValue value;
    value.transform = &target;
    value.channel = channel;
    value.to = to;
    return value;
}

}  // namespace

// No target is set here, so the static Kill cannot find this tween by target until SetTarget gives
// it one.
Tween Tween::Float(float from, float to, float seconds, std::function<void(float)> onStep) {
    TweenSlot::FloatValue value;
    value.from = from;
    value.to = to;
    value.onStep = std::move(onStep);
    return Make(std::move(value), seconds);
}

Tween Tween::Move(Transform& target, Vec3 to, float seconds) {
    return Make(Lerp(target, Channel::Position, to), seconds, &target);
}

Tween Tween::LocalMove(Transform& target, Vec3 to, float seconds) {
    return Make(Lerp(target, Channel::LocalPosition, to), seconds, &target);
}

Tween Tween::Scale(Transform& target, Vec3 to, float seconds) {
    return Make(Lerp(target, Channel::LocalScale, to), seconds, &target);
}

Tween Tween::LookAt(Transform& target, Vec3 worldPoint, float seconds, Vec3 up) {
    TweenSlot::Facing facing;
    facing.transform = &target;
    facing.point = worldPoint;
    facing.up = up;
    return Make(std::move(facing), seconds, &target);
}

Tween Tween::PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    TweenSlot::Punch swing;
    swing.transform = &target;
    swing.punch = punch;
    swing.vibrato = vibrato;
    swing.elasticity = elasticity;
    return Make(std::move(swing), seconds, &target);
}

// The wait is the tween's duration, not its delay: DelayedCall(2, fn) reports a Duration() of 2,
// and SetDelay would add to the wait.
Tween Tween::DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    Tween call = Make(TweenSlot::DelayedCall{std::move(fn)}, seconds);
    call.SetUpdate(realTime);
    return call;
}

// Returns how many tweens were ended, whether completed or just stopped. A null target ends
// nothing; otherwise it would match the tweens that have no target.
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
        // Dead slots can still be listed while busy_ holds them, so they are skipped rather than
        // counted twice. A sequence's part is passed over too: it ends with its sequence, which is
        // matched by its own target.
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
    // A part's delay counts towards its place in the timeline, so it is fixed once the tween is
    // nested.
    if (auto* s = TweenSystem::Handle(index_, serial_))
        if (!s->nested && !s->started) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = TweenSystem::Handle(index_, serial_)) {
        if (s->nested) return *this;
        // 0 becomes 1, and anything below -1 becomes -1, which repeats without end: -5 gives -1, 3
        // stays 3.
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

// Replaces the object Make linked. The component link below is a separate field, so a tween can
// have both.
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
    // The link is checked first because From() works on the transform, which may have gone with
    // its object.
    if (!s || s->started || TweenSystem::Running()->LinkGone(*s)) return *this;
    auto* value = std::get_if<TweenSlot::TransformValue>(&s->payload);
    // fromApplied makes a second call do nothing. Payloads other than a TransformValue are left
    // unchanged.
    if (value && !value->fromApplied) value->From();
    return *this;
}

// Holds one function: a second call replaces the first, as with OnUpdate and OnComplete.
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

// A part follows its sequence's timeline, so pausing it alone is refused; pause the sequence
// instead.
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

// The length of one loop, without delay or repeats: a 2 s tween with SetDelay(1) and SetLoops(3)
// still gives 2. A result of 0 can mean either an instant tween or a handle with no slot.
float Tween::Duration() const {
    auto* s = TweenSystem::Handle(index_, serial_);
    return s ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace engine
