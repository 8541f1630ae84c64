/*
 * Builds a timeline in a TweenSystem slot found by index and serial. Tweens are placed through
 * AddPart, while callbacks and gaps edit the slot directly; each building call returns the same
 * sequence, so chaining continues even when nothing was added.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    TweenSystem* system = TweenSystem::ForNewTween();
    if (!system) return {};
    uint32_t i = system->Spawn(TweenSlot::Timeline{});
    return Sequence(i, system->slots_[i].serial);
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSystem* system = TweenSystem::Running()) system->AddPart(index_, serial_, tween, TweenSystem::Place::End, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenSystem* system = TweenSystem::Running())
        system->AddPart(index_, serial_, tween, TweenSystem::Place::WithLast, 0);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenSystem* system = TweenSystem::Running())
        system->AddPart(index_, serial_, tween, TweenSystem::Place::At, atSeconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto* s = TweenSystem::Handle(index_, serial_);
    // The callback is placed at the current duration and adds no length, so two in a row at
    // duration 2 share time 2.
    if (s && s->AsTimeline() && !s->started && !s->nested)
        s->AsTimeline()->parts.push_back({TweenSystem::kNone, 0, s->duration, 0, std::move(fn)});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* s = TweenSystem::Handle(index_, serial_);
    // A gap is only extra duration, with no part of its own. Negative seconds count as 0, so the
    // timeline cannot shrink beneath parts already placed.
    if (s && s->AsTimeline() && !s->started && !s->nested) s->duration += std::max(0.0f, seconds);
    return *this;
}

}  // namespace engine
