#pragma once
// Values animated over time: a float handed to a step callback, a transform's position, scale
// or facing, a springy punch of its scale, a delayed call. The TweenSystem updates them once
// per frame, after the behaviours' frame step.
//
//   drain = Tween::Float(t0, 0, t0, [this](float t) { OnDrainStep(t); }).SetLink(*this);
//   Tween::Move(GetTransform(), end, distance / runSpeed).OnComplete([this] { Arrive(); });
//   notice = Tween::DelayedCall(0.2f, [this] { Notify(); });  // real seconds
//
// A Tween is a handle: cheap to copy, safe to keep after its tween finished or was killed;
// then every call on it does nothing and IsActive()/IsRunning() answer false. An empty handle
// behaves the same.
//
// Timing. A tween created during a frame first advances in the next frame's update, by that
// frame's time: scaled game time, or real time after SetUpdate(true) (delayed calls default
// to real time). It waits its delay, then starts: it reads its start values (the transform's
// pose at that moment), calls OnStart, and from then on each update applies the eased value
// and calls its step callback (float tweens) and OnUpdate. The update that reaches the end
// applies the exact end value, calls the step callback and OnUpdate, then OnComplete; then
// the tween is gone. An update in which no time passes for a started tween (time scale 0)
// leaves it untouched. Easing defaults to Ease::OutQuad.
//
// Lifetime. A tween on a transform stops, silently, once that transform's object is
// destroyed; SetLink ties any tween to an object or component the same way, so callbacks that
// capture a component never run after it is gone. Every tween is killed when the scene
// unloads. Callbacks may create, kill or complete any tween, their own included.
//
// Settings (SetEase, SetDelay, SetLoops, SetUpdate, From) are meant for the frame the tween is
// created in, before it starts; a tween inside a Sequence takes delay and loops as they were
// when it was added, and is driven by its sequence (Kill, Pause and Play on it do nothing).

#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

enum class LoopType {
    Restart,  // every loop starts again from the start values
    Yoyo,     // every other loop plays backwards
};

class Tween {
public:
    Tween() = default;

    // A float from `from` to `to` over `seconds`; `onStep` receives every new value, and the
    // last step receives exactly `to`.
    static Tween Float(float from, float to, float seconds, std::function<void(float)> onStep);
    // World position, local position, local scale.
    static Tween Move(Transform& target, Vec3 to, float seconds);
    static Tween LocalMove(Transform& target, Vec3 to, float seconds);
    static Tween Scale(Transform& target, Vec3 to, float seconds);
    // Turns the transform to face `worldPoint` (read from the transform's position when the
    // tween starts); a point on the transform itself keeps the rotation it has.
    static Tween LookAt(Transform& target, Vec3 worldPoint, float seconds, Vec3 up = Vec3::Up());
    // Swings the local scale out by `punch`, then back past rest (by `elasticity` of the swing,
    // 0 to 1), `vibrato` swings in all, each smaller than the last; ends exactly at the scale
    // it started from.
    static Tween PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
    // Calls `fn` once, `seconds` later (counted from the next frame on); real time by default,
    // so the time scale does not stretch it.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = true);

    // Kills every running tween whose target is `target` (a transform tween's target is its
    // Transform; see SetTarget); with `complete`, each first jumps to its end as Kill(true)
    // does. Tweens inside sequences are left to their sequence. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` plays in all; -1 loops forever. An endless tween inside a sequence plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: the tween runs on real (unscaled) time.
    Tween& SetUpdate(bool realTime);
    Tween& SetTarget(const void* target);
    // Stops the tween, without callbacks, once `object` (or `component`) is destroyed.
    Tween& SetLink(const SceneObject& object);
    Tween& SetLink(const Component& component);
    // Position and scale tweens: the target jumps to the given end value at once and the
    // tween plays back to the value it had when From() was called.
    Tween& From();

    // Called once when the tween starts, after its delay.
    Tween& OnStart(std::function<void()> fn);
    // Called after every step, once the new value is applied.
    Tween& OnUpdate(std::function<void()> fn);
    // Called once at the natural end, or by Kill(true).
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween. With `complete` it first jumps to its end (an endless one to the end of
    // the loop under way, a sequence without running the callbacks it skips), runs the step
    // callback with the end value, and calls OnComplete (a tween still in its delay also
    // starts, with OnStart). Does nothing on a finished, killed or empty handle.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // The tween exists: created and not yet finished or killed.
    bool IsActive() const;
    // Active and not paused (waiting out its delay counts as running).
    bool IsRunning() const;
    // Seconds of one loop, without the delay; 0 for a finished or empty handle.
    float Duration() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    // A new tween holding `payload` (one of TweenSlot's kinds) for `seconds` a loop; with a
    // transform, that is its target and its object's end stops it.
    template <class Payload>
    static Tween Make(Payload payload, float seconds, Transform* transform = nullptr);

    uint32_t index_ = 0;
    uint64_t serial_ = 0;  // 0: empty; serials are never reused
};

}  // namespace engine
