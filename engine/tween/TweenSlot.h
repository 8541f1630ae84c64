#pragma once
// One tween as the TweenSystem keeps it in its pool: a header every tween has (identity,
// timing, loops, links, callbacks) and a payload with what its kind animates.
//
// A kind is one struct of the payload, and all it knows is its own value: Start reads the
// start values when the tween starts (after its delay), Apply sets the value at a point of one
// loop. Timing, loops, callbacks and timelines belong to the TweenSystem. Adding a kind is a
// struct with those two functions, an entry in Payload, and a factory in Tween.
//
// Slots are plain data; which code may hold one across a callback, and when a slot is
// released, is the TweenSystem's business (see TweenSystem.cpp).

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

struct TweenSlot {
    static constexpr uint32_t kNone = UINT32_MAX;

    // Where a kind is applied within one loop: the eased fraction, and whether this is the
    // exact start or end (which apply their values unbent).
    struct Sample {
        float eased = 0;
        bool atStart = false;
        bool atEnd = false;
    };

    // A free slot's payload.
    struct Free {
        void Start() {}
        void Apply(const Sample&) {}
    };

    // A float from `from` to `to`; the system hands `value` to `onStep` after every Apply.
    struct FloatValue {
        float from = 0, to = 0;
        float value = 0;
        std::function<void(float)> onStep;

        void Start() {}
        void Apply(const Sample& at) { value = at.atEnd ? to : (at.atStart ? from : from + (to - from) * at.eased); }
    };

    // A transform's world position, local position or local scale, lerped to `to`.
    struct TransformValue {
        enum class Channel : uint8_t { Position, LocalPosition, LocalScale };

        Transform* transform = nullptr;
        Channel channel = Channel::Position;
        Vec3 from, to;
        bool fromApplied = false;  // From() set `from`: Start keeps it

        void Start();
        void Apply(const Sample& at);
        // Swaps the ends: the transform jumps to `to` and plays back to where it is now.
        void From();
        Vec3 Read() const;
        void Write(Vec3 v) const;
    };

    // A transform's rotation turned to face `point` (read from where it stands at the start).
    struct Facing {
        Transform* transform = nullptr;
        Vec3 point, up;
        Quat from, to;

        void Start();
        void Apply(const Sample& at);
    };

    // A springy swing of the local scale by `punch` around the scale it had at the start.
    struct Punch {
        Transform* transform = nullptr;
        Vec3 punch;
        Vec3 rest;
        int vibrato = 10;
        float elasticity = 1;

        void Start();
        void Apply(const Sample& at);
    };

    // A function called once the tween ends; it animates nothing.
    struct DelayedCall {
        std::function<void()> action;

        void Start() {}
        void Apply(const Sample&) {}
    };

    // A sequence's parts and where its last pass ended. The timeline's length is the header's
    // `duration`; each part's slot is its own tween, driven by the timeline.
    struct Timeline {
        // A tween's slot, or a callback when index is kNone.
        struct Part {
            uint32_t index = kNone;
            uint64_t serial = 0;
            double start = 0;
            double span = 0;
            std::function<void()> callback;
        };

        std::vector<Part> parts;
        double lastInsert = 0;
        int64_t lastLoop = 0;
        double lastTime = 0;
        bool freshPass = true;  // the next pass also takes what sits exactly at its start

        // Sorts the parts by time.
        void Start();
        void Apply(const Sample&) {}
    };

    using Payload = std::variant<Free, FloatValue, TransformValue, Facing, Punch, DelayedCall, Timeline>;

    uint64_t serial = 0;  // 0: free
    bool dead = false;
    bool nested = false;  // a part of a timeline, which drives it
    bool paused = false;
    bool realTime = false;
    bool started = false;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float delay = 0;
    double duration = 0;
    int64_t bornFrame = 0;
    double position = 0;  // seconds played since creation, delay included
    uint32_t parent = kNone;

    const void* target = nullptr;  // what Tween::Kill(target) matches
    const SceneObject* linkObject = nullptr;
    const Component* linkComponent = nullptr;

    std::function<void()> onStart, onUpdate, onComplete;

    Payload payload;

    Timeline* AsTimeline() { return std::get_if<Timeline>(&payload); }
    // Reads the start values of whatever the kind animates.
    void Start() {
        std::visit([](auto& kind) { kind.Start(); }, payload);
    }
    // Applies the kind's value at one point of a loop (every update: kept inline).
    void Apply(const Sample& at) {
        std::visit([&at](auto& kind) { kind.Apply(at); }, payload);
    }
};

}  // namespace engine
