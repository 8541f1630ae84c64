#pragma once
// An engine subsystem driven by the runtime's frame (physics, tweens, render, input, audio).
// Every hook defaults to nothing; the runtime calls them in the order systems were added.

namespace engine {

class Runtime;
class Scene;

class System {
public:
    virtual ~System();
    // The runtime this system was added to, or null.
    Runtime* GetRuntime() const { return runtime_; }
    // Step 1 of the frame.
    virtual void ReadInput() {}
    // Step 2, once per fixed step, after the behaviours' OnPhysicsStep.
    virtual void PhysicsStep(float fixedDt) { (void)fixedDt; }
    // Step 4, after the behaviours' frame step (tweens, delayed calls). `scaledDt` is clipped to
    // Time::MaximumDeltaTime(); `realDt` is the real frame time, unclipped.
    virtual void Update(float scaledDt, float realDt) { (void)scaledDt; (void)realDt; }
    // Step 6.
    virtual void Render(Scene& scene) { (void)scene; }
    // After a scene's objects are freed, before the next scene loads.
    virtual void SceneUnloaded() {}

private:
    friend class Runtime;
    Runtime* runtime_ = nullptr;
};

}  // namespace engine
