#include "engine/tween/TweenSystem.h"

// How an update walks the tweens, and when a slot may go.
//
//   Update                       every root slot in `active_` (not nested, not paused, born
//    |                           before this frame): position += dt
//    +- Advance(slot, position)  first time past the delay: Startup (from values, timeline
//       |                        sort), onStart; then by kind:
//       +- Apply(frac)           value kinds: set the transform or call onStep; then onUpdate
//       +- AdvanceSequence       timelines: each loop crossed is one Pass (Restart loops
//          |                     Rewind the parts, latest first, recursing into sequences)
//          +- Pass(from, to)     every part the stretch touches, in time order (reverse when
//             |                  a Yoyo runs backwards): a callback part runs; a tween part
//             +- Advance(part)   recurses, and on finishing runs its action and onComplete
//   finished root: MarkDead, then its action and onComplete.
//
// Every callback runs through Call/CallPart on a moved-out copy, and afterwards the pass asks
// RootAlive(run): a callback that killed the root (or anything above the part) unwinds the
// recursion with Status::Killed, touching no slot after that.
//
// Killing only marks (MarkDead, recursively through a timeline's parts). Slots are released,
// and their indices reused, only by Sweep: at the end of Update, or from KillAll when no update
// or callback is running (`updating_`, `busy_`). So an index or Slot& held across a callback
// stays valid for the rest of the pass; `slots_` is a deque so spawning keeps addresses too.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Frame times are floats summed in doubles: a sum that misses an end by less than this
// still reaches it, so a one-second tween at 50 frames a second ends on the 50th frame.
constexpr double kTimeEpsilon = 1e-6;

// A timeline that loops this often within one update is behind beyond catching up: the
// loops in between are skipped rather than played.
constexpr int64_t kMaxLoopsPerUpdate = 64;

// Offset of a punch at eased progress p, as a fraction of the punch vector: `vibrato` half
// swings alternating out and back, the back ones scaled by elasticity, shrinking linearly.
float PunchOffset(float p, int vibrato, float elasticity) {
    p = Clamp01(p);
    int n = std::max(1, vibrato);
    float swing = p * static_cast<float>(n);
    int k = std::min(static_cast<int>(swing), n - 1);
    float amplitude = static_cast<float>(n - k) / static_cast<float>(n);
    float side = (k % 2 == 0) ? 1.0f : -Clamp01(elasticity);
    return amplitude * side * std::sin(kPi * (swing - static_cast<float>(k)));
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

uint32_t TweenSystem::Spawn(Kind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.serial = ++nextSerial_;
    s.kind = kind;
    s.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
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
    for (const Part& p : s.parts)
        if (p.index != kNone && slots_[p.index].serial == p.serial) MarkDead(p.index);
}

void TweenSystem::Release(uint32_t index) {
    Slot& s = slots_[index];
    for (const Part& p : s.parts)
        if (p.index != kNone && slots_[p.index].serial == p.serial) Release(p.index);
    // Keep the timeline's capacity for the next sequence built in this slot.
    std::vector<Part> parts = std::move(s.parts);
    parts.clear();
    s = Slot{};
    s.parts = std::move(parts);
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
    for (size_t i = 0; i < n; ++i) {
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
            Call(index, &Slot::action, run);
            Call(index, &Slot::onComplete, run);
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
        Startup(s);
        s.started = true;
        if (!Call(index, &Slot::onStart, loud)) return;
    }
    if (s.loops < 0) {
        double t = std::max(0.0, s.position - s.delay);
        double loop = s.duration > 0 ? std::floor(t / s.duration) : 0;
        s.loops = static_cast<int>(std::min(loop + 1, static_cast<double>(std::numeric_limits<int>::max())));
    }
    if (Advance(index, s.delay + s.duration * s.loops, quiet) == Status::Killed) return;
    MarkDead(index);
    Call(index, &Slot::action, loud);
    Call(index, &Slot::onComplete, loud);
}

bool TweenSystem::RunningHandle(uint32_t index, uint64_t serial) const {
    const Slot* s = Find(index, serial);
    if (!s) return false;
    while (s->nested && s->parent != kNone) s = &slots_[s->parent];
    return !s->paused;
}

template <class Fn, class... A>
bool TweenSystem::Call(uint32_t index, Fn Slot::*member, const Run& run, A... args) {
    Slot& s = slots_[index];
    if (s.*member) {
        // Called from a local: the callback may replace or drop the slot's own copy.
        const uint64_t serial = s.serial;
        Fn fn = std::move(s.*member);
        s.*member = nullptr;
        fn(args...);
        Slot& after = slots_[index];
        if (after.serial == serial && !(after.*member)) after.*member = std::move(fn);
    }
    return RootAlive(run);
}

bool TweenSystem::CallPart(uint32_t sequence, size_t part, const Run& run) {
    Slot& s = slots_[sequence];
    const uint64_t serial = s.serial;
    std::function<void()> fn = std::move(s.parts[part].callback);
    s.parts[part].callback = nullptr;
    if (fn) fn();
    Slot& after = slots_[sequence];
    if (after.serial == serial && part < after.parts.size() && !after.parts[part].callback)
        after.parts[part].callback = std::move(fn);
    return RootAlive(run);
}

void TweenSystem::Startup(Slot& s) {
    switch (s.kind) {
        case Kind::Move:
            if (!s.fromApplied) s.from = s.transform->Position();
            break;
        case Kind::LocalMove:
            if (!s.fromApplied) s.from = s.transform->LocalPosition();
            break;
        case Kind::Scale:
            if (!s.fromApplied) s.from = s.transform->LocalScale();
            break;
        case Kind::Punch:
            s.from = s.transform->LocalScale();
            break;
        case Kind::LookAt: {
            s.fromRotation = s.transform->Rotation();
            Vec3 direction = s.to - s.transform->Position();
            s.toRotation = direction.Length() > 1e-5f ? Quat::LookRotation(direction, s.up) : s.fromRotation;
            break;
        }
        case Kind::Sequence:
            // Chronological, keeping the order of parts placed at the same time (a Join after a
            // callback starts before it). Insertion sort: no buffer to allocate.
            for (size_t i = 1; i < s.parts.size(); ++i)
                for (size_t j = i; j > 0 && s.parts[j - 1].start > s.parts[j].start; --j)
                    std::swap(s.parts[j - 1], s.parts[j]);
            break;
        case Kind::Float:
        case Kind::Call:
            break;
    }
}

bool TweenSystem::Apply(uint32_t index, float frac, const Run& run) {
    Slot& s = slots_[index];
    const bool atEnd = frac >= 1, atStart = frac <= 0;
    const float e = atEnd ? 1.0f : (atStart ? 0.0f : EaseValue(s.ease, frac));
    switch (s.kind) {
        case Kind::Float: {
            float v = atEnd ? s.toValue : (atStart ? s.fromValue : s.fromValue + (s.toValue - s.fromValue) * e);
            return Call(index, &Slot::onStep, run, v);
        }
        case Kind::Move:
            s.transform->SetPosition(atEnd ? s.to : Vec3::Lerp(s.from, s.to, e));
            break;
        case Kind::LocalMove:
            s.transform->SetLocalPosition(atEnd ? s.to : Vec3::Lerp(s.from, s.to, e));
            break;
        case Kind::Scale:
            s.transform->SetLocalScale(atEnd ? s.to : Vec3::Lerp(s.from, s.to, e));
            break;
        case Kind::LookAt:
            s.transform->SetRotation(atEnd ? s.toRotation : Quat::Slerp(s.fromRotation, s.toRotation, e));
            break;
        case Kind::Punch:
            s.transform->SetLocalScale(atEnd || atStart ? s.from : s.from + s.to * PunchOffset(e, s.vibrato, s.elasticity));
            break;
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
    return true;
}

TweenSystem::Status TweenSystem::Advance(uint32_t index, double position, const Run& run) {
    Slot& s = slots_[index];
    if (!s.started) {
        if (position < s.delay - kTimeEpsilon) return Status::Waiting;
        Startup(s);
        s.started = true;
        if (!run.silent && !Call(index, &Slot::onStart, run)) return Status::Killed;
    }
    const double t = std::max(0.0, position - s.delay);
    const double total = s.loops < 0 ? std::numeric_limits<double>::infinity() : s.duration * s.loops;
    const bool end = t >= total - kTimeEpsilon;
    if (s.kind == Kind::Sequence) {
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
    if (!run.silent && !Call(index, &Slot::onUpdate, run)) return Status::Killed;
    return end ? Status::Finished : Status::Running;
}

TweenSystem::Status TweenSystem::AdvanceSequence(uint32_t index, double t, bool end, const Run& run) {
    Slot& s = slots_[index];
    const double length = s.duration;
    if (length <= 0) {
        // An instant timeline plays whole at every update.
        s.freshPass = true;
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
    if (loop - s.lastLoop > kMaxLoopsPerUpdate) s.lastLoop = loop - 1;
    while (s.lastLoop < loop) {
        const bool back = backward(s.lastLoop);
        if (Pass(index, s.lastTime, back ? 0 : length, run) == Status::Killed) return Status::Killed;
        ++s.lastLoop;
        if (s.loopType == LoopType::Restart) {
            Rewind(index, run);
            if (!RootAlive(run)) return Status::Killed;
            s.lastTime = 0;
            s.freshPass = true;
        } else {
            s.lastTime = back ? 0 : length;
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
        timeline = back ? std::min(timeline, s.lastTime) : std::max(timeline, s.lastTime);
    }
    if (Pass(index, s.lastTime, timeline, run) == Status::Killed) return Status::Killed;
    slots_[index].lastTime = timeline;
    return Status::Running;
}

TweenSystem::Status TweenSystem::Pass(uint32_t index, double from, double to, const Run& run) {
    Slot& s = slots_[index];
    const bool inclusive = s.freshPass;
    s.freshPass = false;
    const size_t count = s.parts.size();
    const bool forward = to >= from;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        const Part& p = s.parts[i];
        const double end = p.start + p.span;
        if (p.index == kNone) {
            bool hit = forward ? (p.start > from || (inclusive && p.start >= from)) && p.start <= to
                               : (p.start < from || (inclusive && p.start <= from)) && p.start >= to;
            if (hit && !run.silent && !CallPart(index, i, run)) return Status::Killed;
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
            (!Call(part, &Slot::action, run) || !Call(part, &Slot::onComplete, run)))
            return Status::Killed;
    }
    return Status::Running;
}

void TweenSystem::Rewind(uint32_t index, const Run& run) {
    Slot& s = slots_[index];
    for (size_t i = s.parts.size(); i-- > 0;) {
        const Part& p = s.parts[i];
        if (p.index == kNone) continue;
        Slot& part = slots_[p.index];
        if (!part.started) continue;
        if (part.kind == Kind::Sequence) {
            Rewind(p.index, run);
            part.lastLoop = 0;
            part.lastTime = 0;
            part.freshPass = true;
        } else if (!Apply(p.index, 0.0f, run)) {
            return;
        }
        if (!RootAlive(run)) return;
    }
}

void TweenSystem::AddPart(uint32_t seqIndex, uint64_t seqSerial, Tween tween, Place place, double at) {
    Slot* seq = Find(seqIndex, seqSerial);
    // A sequence already inside another has its slot on that timeline fixed.
    if (!seq || seq->kind != Kind::Sequence || seq->started || seq->nested) return;
    Slot* part = Find(tween.index_, tween.serial_);
    if (!part || part->nested || part->started || tween.index_ == seqIndex) return;
    if (part->loops < 0) part->loops = 1;
    const double span = part->delay + part->duration * part->loops;
    double start = place == Place::End ? seq->duration : (place == Place::WithLast ? seq->lastInsert : std::max(0.0, at));
    part->nested = true;
    part->parent = seqIndex;
    seq->parts.push_back({tween.index_, tween.serial_, start, span, {}});
    seq->lastInsert = start;
    seq->duration = std::max(seq->duration, start + span);
}

}  // namespace engine
