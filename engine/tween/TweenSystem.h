#pragma once
// Owns and updates every tween (see Tween.h and Sequence.h). Add one to the runtime:
//
//   TweenSystem tweens;
//   runtime.AddSystem(&tweens);
//
// Update runs at the frame's tween step, after the behaviours' frame step; SceneUnloaded kills
// every tween, so none outlives the objects it animates. The Tween factories and handles use the
// current runtime's tween system (Runtime::Get); without one they return empty handles.
//
// Storage is a pool of slots that finished tweens return to, so a running game that keeps
// starting and ending tweens stops allocating once the pool has grown to its peak.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/System.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class TweenSystem final : public System {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Update(float scaledDt, float realDt) override;
    void SceneUnloaded() override { KillAll(); }

    // Kills every tween without completing it.
    void KillAll();
    // Tweens alive that are not parts of a sequence.
    size_t ActiveCount() const;
    // Slots allocated so far, free or in use.
    size_t Capacity() const { return slots_.size(); }

private:
    friend class Tween;
    friend class Sequence;

    using Slot = TweenSlot;
    using Timeline = TweenSlot::Timeline;
    using Part = TweenSlot::Timeline::Part;
    static constexpr uint32_t kNone = TweenSlot::kNone;

    enum class Status : uint8_t { Waiting, Running, Finished, Killed };

    // Who a pass works for: the outermost tween, checked after every callback.
    struct Run {
        uint32_t root;
        uint64_t rootSerial;
        bool silent;  // only values are applied: no start, update, completion or sequence callbacks
    };

    // A fresh slot holding `payload`, updated from the next frame on.
    uint32_t Spawn(TweenSlot::Payload payload);
    Slot* Find(uint32_t index, uint64_t serial);
    const Slot* Find(uint32_t index, uint64_t serial) const;
    bool Alive(uint32_t index, uint64_t serial) const { return Find(index, serial) != nullptr; }
    // The current runtime's tween system, or null.
    static TweenSystem* Running();
    // The same, after warning once that tweens need one: for the factories.
    static TweenSystem* ForNewTween();
    // The live slot behind a handle in the current system, or null.
    static Slot* Handle(uint32_t index, uint64_t serial) {
        TweenSystem* system = Running();
        return system ? system->Find(index, serial) : nullptr;
    }
    bool LinkGone(const Slot& s) const;
    void MarkDead(uint32_t index);
    void Release(uint32_t index);
    void Sweep();
    void KillHandle(uint32_t index, uint64_t serial, bool complete);
    void Complete(uint32_t index);
    bool RunningHandle(uint32_t index, uint64_t serial) const;

    Status Advance(uint32_t index, double position, const Run& run);
    Status AdvanceSequence(uint32_t index, double t, bool end, const Run& run);
    Status Pass(uint32_t index, double from, double to, const Run& run);
    void Rewind(uint32_t index, const Run& run);
    // Applies the value at `frac` of one loop (0 start, 1 end) and runs the step callback.
    bool Apply(uint32_t index, float frac, const Run& run);
    // Runs the callback `get` finds in the slot (if any) from a moved-out copy; false once the
    // run's root is gone.
    template <class Get, class... A>
    bool Call(uint32_t index, Get get, const Run& run, A... args);
    bool RootAlive(const Run& run) const { return Alive(run.root, run.rootSerial); }

    enum class Place : uint8_t { End, WithLast, At };
    void AddPart(uint32_t seqIndex, uint64_t seqSerial, Tween tween, Place place, double at);

    static inline uint64_t nextSerial_ = 0;

    std::deque<Slot> slots_;  // a deque: slots keep their address while callbacks add more
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // tweens to update, in creation order
    std::vector<std::vector<Part>> spareParts_;  // released timelines' part lists, kept for their capacity
    bool updating_ = false;
    int busy_ = 0;  // callbacks under way outside Update: slots must not be released
};

}  // namespace engine
