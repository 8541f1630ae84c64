#include "engine/tween/TweenSystem.h"

// How an update walks the tweens, and when a slot may go. A slot (TweenSlot.h) is a header
// every tween has and a payload for its kind; only a Timeline payload has parts to recurse into.
//
//   Update                       every root slot in `active_` (not nested, not paused, born
//    |                           before this frame): position += dt
//    +- Advance(slot, position)  first time past the delay: the payload's Start (start values,
//       |                        a timeline sorts its parts), onStart; then by payload:
//       +- Apply(frac)           value kinds: the payload's Apply (a float's value goes to
//       |                        onStep); then onUpdate
//       +- AdvanceSequence       a Timeline: each loop crossed is one Pass (Restart loops
//          |                     Rewind the parts, latest first, recursing into timelines)
//          +- Pass(from, to)     every part the stretch touches, in time order (reverse when
//             |                  a Yoyo runs backwards): a callback part runs; a tween part
//             +- Advance(part)   recurses, and on finishing runs its action and onComplete
//   finished root: MarkDead, then its action and onComplete.
//
// Every callback runs through Call on a moved-out copy, and afterwards the pass asks
// RootAlive(run): a callback that killed the root (or anything above the part) unwinds the
// recursion with Status::Killed, touching no slot after that.
//
// Killing only marks (MarkDead, recursively through a timeline's parts). Slots are released,
// and their indices reused, only by Sweep: at the end of Update, or from KillAll when no update
// or callback is running (`updating_`, `busy_`). A part is never released on its own: it goes
// with its timeline's root (Release recurses), so a timeline's part index always names the
// part's own slot. So an index, a Slot& or a reference into its payload held across a
// callback stays valid for the rest of the pass; `slots_` is a deque so spawning keeps
// addresses too. A released timeline's part list goes to `spareParts_`, so building sequences
// stops allocating once the pool has grown to its peak.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Frame times are floats summed in doubles: a sum that misses an end by less than this
// still reaches it, so a one-second tween at 50 frames a second ends on the 50th frame.
constexpr double kTimeEpsilon = 1e-6;

// A timeline that loops this often within one update is behind beyond catching up: the
// loops in between are skipped rather than played.
constexpr int64_t kMaxLoopsPerUpdate = 64;

// The callbacks a slot holds, for TweenSystem::Call.
std::function<void()>* OnStart(TweenSlot& s) { return &s.onStart; }
std::function<void()>* OnUpdate(TweenSlot& s) { return &s.onUpdate; }
std::function<void()>* OnComplete(TweenSlot& s) { return &s.onComplete; }
std::function<void()>* Action(TweenSlot& s) {
    auto* call = std::get_if<TweenSlot::DelayedCall>(&s.payload);
    return call ? &call->action : nullptr;
}
std::function<void(float)>* OnStep(TweenSlot& s) {
    auto* value = std::get_if<TweenSlot::FloatValue>(&s.payload);
    return value ? &value->onStep : nullptr;
}

}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem* TweenSystem::Running() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Get<TweenSystem>() : nullptr;
}

TweenSystem* TweenSystem::ForNewTween() {
    static bool warned = false;
    TweenSystem* system = Running();
    if (!system && !warned) {
        warned = true;
        std::fprintf(stderr, "tween: the runtime has no TweenSystem, so new tweens do nothing; add one to it\n");
    }
    return system;
}

TweenSystem::~TweenSystem() = default;

uint32_t TweenSystem::Spawn(TweenSlot::Payload payload) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room to release every slot (and every timeline's part list) at once, so the lists of
        // free slots grow here, with the pool, and never in a sweep.
        if (free_.capacity() < slots_.size()) free_.reserve(2 * slots_.size());
        if (spareParts_.capacity() < slots_.size()) spareParts_.reserve(2 * slots_.size());
    }
    Slot& s = slots_[index];
    s.serial = ++nextSerial_;
    s.payload = std::move(payload);
    if (Timeline* timeline = s.AsTimeline()) {
        s.ease = Ease::Linear;
        if (!spareParts_.empty()) {
            timeline->parts = std::move(spareParts_.back());
            spareParts_.pop_back();
        }
    }
    s.bornFrame = Time::FrameCount();
    active_.push_back(index);
    return index;
}

TweenSystem::Slot* TweenSystem::Find(uint32_t index, uint64_t serial) {
    if (serial == 0 || index >= slots_.size()) return nullptr;
    Slot& s = slots_[index];
    return s.serial == serial && !s.dead ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(uint32_t index, uint64_t serial) const {
    return const_cast<TweenSystem*>(this)->Find(index, serial);
}

bool TweenSystem::LinkGone(const Slot& s) const {
    return (s.linkObject && s.linkObject->IsDestroyed()) || (s.linkComponent && s.linkComponent->IsDestroyed());
}

void TweenSystem::MarkDead(uint32_t index) {
    Slot& s = slots_[index];
    s.dead = true;
    if (Timeline* timeline = s.AsTimeline())
        for (const Part& p : timeline->parts)
            if (p.index != kNone && slots_[p.index].serial == p.serial) MarkDead(p.index);
}

void TweenSystem::Release(uint32_t index) {
    Slot& s = slots_[index];
    if (Timeline* timeline = s.AsTimeline()) {
        for (const Part& p : timeline->parts)
            if (p.index != kNone && slots_[p.index].serial == p.serial) Release(p.index);
        // Keep the part list's capacity for the next sequence built.
        timeline->parts.clear();
        spareParts_.push_back(std::move(timeline->parts));
    }
    s = Slot{};
    free_.push_back(index);
}

void TweenSystem::Sweep() {
    if (updating_ || busy_ > 0) return;
    size_t kept = 0;
    for (uint32_t index : active_) {
        Slot& s = slots_[index];
        if (s.serial == 0) continue;  // released with its sequence
        if (s.nested) continue;       // its sequence drives it from now on
        if (s.dead) {
            Release(index);
            continue;
        }
        active_[kept++] = index;
    }
    active_.resize(kept);
}

void TweenSystem::KillAll() {
    for (uint32_t index : active_)
        if (slots_[index].serial != 0) MarkDead(index);
    Sweep();
}

size_t TweenSystem::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : active_) {
        const Slot& s = slots_[index];
        if (s.serial != 0 && !s.dead && !s.nested) ++n;
    }
    return n;
}

void TweenSystem::Update(float scaledDt, float realDt) {
    updating_ = true;
    const int64_t frame = Time::FrameCount();
    // Tweens created during this pass sit beyond `n` and wait for the next frame.
    const size_t n = active_.size();
    // Slots a few places on are fetched whole ahead of their turn: each is several lines, and
    // a pass over hundreds of them would otherwise wait on each line in turn.
    constexpr size_t kFetchAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(&slots_[active_[i + kFetchAhead]]);
            for (size_t b = 0; b < sizeof(Slot); b += 64) __builtin_prefetch(ahead + b);
        }
        const uint32_t index = active_[i];
        Slot& s = slots_[index];
        if (s.serial == 0 || s.dead || s.nested || s.paused || s.bornFrame >= frame) continue;
        if (LinkGone(s)) {
            MarkDead(index);
            continue;
        }
        const double dt = std::max(0.0f, s.realTime ? realDt : scaledDt);
        if (dt <= 0 && s.started) continue;
        s.position += dt;
        const Run run{index, s.serial, false};
        if (Advance(index, s.position, run) == Status::Finished && RootAlive(run)) {
            // Gone before its completion runs: a callback asking about it sees it finished.
            MarkDead(index);
            Call(index, Action, run);
            Call(index, OnComplete, run);
        }
    }
    updating_ = false;
    Sweep();
}

void TweenSystem::KillHandle(uint32_t index, uint64_t serial, bool complete) {
    Slot* s = Find(index, serial);
    if (!s || s->nested) return;
    if (!complete) {
        MarkDead(index);
        return;
    }
    ++busy_;
    Complete(index);
    --busy_;
}

void TweenSystem::Complete(uint32_t index) {
    Slot& s = slots_[index];
    const Run loud{index, s.serial, false};
    const Run quiet{index, s.serial, true};
    if (LinkGone(s)) {
        MarkDead(index);
        return;
    }
    if (!s.started) {
        s.Start();
        s.started = true;
        if (!Call(index, OnStart, loud)) return;
    }
    if (s.loops < 0) {
        double t = std::max(0.0, s.position - s.delay);
        double loop = s.duration > 0 ? std::floor(t / s.duration) : 0;
        s.loops = static_cast<int>(std::min(loop + 1, static_cast<double>(std::numeric_limits<int>::max())));
    }
    if (Advance(index, s.delay + s.duration * s.loops, quiet) == Status::Killed) return;
    MarkDead(index);
    Call(index, Action, loud);
    Call(index, OnComplete, loud);
}

bool TweenSystem::RunningHandle(uint32_t index, uint64_t serial) const {
    const Slot* s = Find(index, serial);
    if (!s) return false;
    while (s->nested && s->parent != kNone) s = &slots_[s->parent];
    return !s->paused;
}

template <class Get, class... A>
bool TweenSystem::Call(uint32_t index, Get get, const Run& run, A... args) {
    Slot& s = slots_[index];
    if (auto* held = get(s); held && *held) {
        // Called from a local: the callback may replace or drop the slot's own copy.
        const uint64_t serial = s.serial;
        auto fn = std::move(*held);
        *held = nullptr;
        fn(args...);
        Slot& after = slots_[index];
        if (after.serial == serial)
            if (auto* again = get(after); again && !*again) *again = std::move(fn);
    }
    return RootAlive(run);
}

bool TweenSystem::Apply(uint32_t index, float frac, const Run& run) {
    Slot& s = slots_[index];
    TweenSlot::Sample at;
    at.atEnd = frac >= 1;
    at.atStart = frac <= 0;
    at.eased = at.atEnd ? 1.0f : (at.atStart ? 0.0f : EaseValue(s.ease, frac));
    s.Apply(at);
    auto* value = std::get_if<TweenSlot::FloatValue>(&s.payload);
    return !value || Call(index, OnStep, run, value->value);
}

TweenSystem::Status TweenSystem::Advance(uint32_t index, double position, const Run& run) {
    Slot& s = slots_[index];
    if (!s.started) {
        if (position < s.delay - kTimeEpsilon) return Status::Waiting;
        s.Start();
        s.started = true;
        if (!run.silent && !Call(index, OnStart, run)) return Status::Killed;
    }
    const double t = std::max(0.0, position - s.delay);
    const double total = s.loops < 0 ? std::numeric_limits<double>::infinity() : s.duration * s.loops;
    const bool end = t >= total - kTimeEpsilon;
    if (s.AsTimeline()) {
        if (AdvanceSequence(index, t, end, run) == Status::Killed) return Status::Killed;
    } else {
        float frac = 1;
        if (end) {
            frac = (s.loopType == LoopType::Yoyo && s.loops % 2 == 0) ? 0.0f : 1.0f;
        } else if (s.duration > 0) {
            double loop = std::floor(t / s.duration);
            frac = static_cast<float>((t - loop * s.duration) / s.duration);
            if (s.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) frac = 1 - frac;
        }
        if (!Apply(index, frac, run)) return Status::Killed;
    }
    if (!run.silent && !Call(index, OnUpdate, run)) return Status::Killed;
    return end ? Status::Finished : Status::Running;
}

TweenSystem::Status TweenSystem::AdvanceSequence(uint32_t index, double t, bool end, const Run& run) {
    Slot& s = slots_[index];
    Timeline& line = *s.AsTimeline();
    const double length = s.duration;
    if (length <= 0) {
        // An instant timeline plays whole at every update.
        line.freshPass = true;
        return Pass(index, 0, 0, run);
    }
    int64_t loop;
    double local;
    if (end) {
        loop = s.loops - 1;
        local = length;
    } else {
        loop = static_cast<int64_t>(std::floor(t / length));
        local = t - static_cast<double>(loop) * length;
    }
    auto backward = [&](int64_t l) { return s.loopType == LoopType::Yoyo && l % 2 == 1; };
    if (loop - line.lastLoop > kMaxLoopsPerUpdate) line.lastLoop = loop - 1;
    while (line.lastLoop < loop) {
        const bool back = backward(line.lastLoop);
        if (Pass(index, line.lastTime, back ? 0 : length, run) == Status::Killed) return Status::Killed;
        ++line.lastLoop;
        if (s.loopType == LoopType::Restart) {
            Rewind(index, run);
            if (!RootAlive(run)) return Status::Killed;
            line.lastTime = 0;
            line.freshPass = true;
        } else {
            line.lastTime = back ? 0 : length;
        }
    }
    const bool back = backward(loop);
    double timeline;
    if (end) {
        timeline = back ? 0 : length;
    } else {
        // Linear stays in doubles, so parts placed on frame boundaries are reached on them.
        if (s.ease == Ease::Linear) {
            timeline = back ? length - local : local;
        } else {
            float frac = static_cast<float>(local / length);
            timeline = length * EaseValue(s.ease, back ? 1 - frac : frac);
        }
        timeline = back ? std::min(timeline, line.lastTime) : std::max(timeline, line.lastTime);
    }
    if (Pass(index, line.lastTime, timeline, run) == Status::Killed) return Status::Killed;
    line.lastTime = timeline;
    return Status::Running;
}

TweenSystem::Status TweenSystem::Pass(uint32_t index, double from, double to, const Run& run) {
    Timeline& line = *slots_[index].AsTimeline();
    const bool inclusive = line.freshPass;
    line.freshPass = false;
    const size_t count = line.parts.size();
    const bool forward = to >= from;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        const Part& p = line.parts[i];
        const double end = p.start + p.span;
        if (p.index == kNone) {
            bool hit = forward ? (p.start > from || (inclusive && p.start >= from)) && p.start <= to
                               : (p.start < from || (inclusive && p.start <= from)) && p.start >= to;
            auto callback = [i](Slot& s) {
                std::vector<Part>& parts = s.AsTimeline()->parts;
                return i < parts.size() ? &parts[i].callback : nullptr;
            };
            if (hit && !run.silent && !Call(index, callback, run)) return Status::Killed;
            continue;
        }
        bool touched = forward ? p.start <= to && (end > from || (inclusive && end >= from))
                               : end >= to && (p.start < from || (inclusive && p.start <= from));
        if (!touched) continue;
        if (LinkGone(slots_[p.index])) {
            MarkDead(run.root);
            return Status::Killed;
        }
        const uint32_t part = p.index;
        Status st = Advance(part, std::max(0.0, to - p.start), run);
        if (st == Status::Killed) return Status::Killed;
        if (st == Status::Finished && forward && !run.silent &&
            (!Call(part, Action, run) || !Call(part, OnComplete, run)))
            return Status::Killed;
    }
    return Status::Running;
}

void TweenSystem::Rewind(uint32_t index, const Run& run) {
    const std::vector<Part>& parts = slots_[index].AsTimeline()->parts;
    for (size_t i = parts.size(); i-- > 0;) {
        const Part& p = parts[i];
        if (p.index == kNone) continue;
        Slot& part = slots_[p.index];
        if (!part.started) continue;
        if (Timeline* inner = part.AsTimeline()) {
            Rewind(p.index, run);
            inner->lastLoop = 0;
            inner->lastTime = 0;
            inner->freshPass = true;
        } else if (!Apply(p.index, 0.0f, run)) {
            return;
        }
        if (!RootAlive(run)) return;
    }
}

void TweenSystem::AddPart(uint32_t seqIndex, uint64_t seqSerial, Tween tween, Place place, double at) {
    Slot* seq = Find(seqIndex, seqSerial);
    // A sequence already inside another has its slot on that timeline fixed.
    Timeline* line = seq ? seq->AsTimeline() : nullptr;
    if (!line || seq->started || seq->nested) return;
    Slot* part = Find(tween.index_, tween.serial_);
    if (!part || part->nested || part->started || tween.index_ == seqIndex) return;
    if (part->loops < 0) part->loops = 1;
    const double span = part->delay + part->duration * part->loops;
    double start = place == Place::End ? seq->duration : (place == Place::WithLast ? line->lastInsert : std::max(0.0, at));
    part->nested = true;
    part->parent = seqIndex;
    line->parts.push_back({tween.index_, tween.serial_, start, span, {}});
    line->lastInsert = start;
    seq->duration = std::max(seq->duration, start + span);
}

}  // namespace engine
