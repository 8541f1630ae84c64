#pragma once
// The host loop: owns the loaded scene and runs each frame in this order:
//   1. input; 2. fixed physics steps for the elapsed scaled time (behaviours' OnPhysicsStep,
//   then each system's PhysicsStep); 3. OnFrame, then routines waiting for a frame or a time;
//   4. systems' Update (tweens, delayed calls); 5. OnAfterFrame; 6. render; 7. end-of-frame
//   routines; 8. a requested scene reload.
// Starts pending since the last step run before the physics steps and before the frame step.
// Each loaded scene starts its physics clock afresh: no part of a step carries over from the
// scene before.
// Process-wide: one runtime at a time, reachable through Runtime::Current(); it hands out the
// run's engine systems (Get<T>), which whoever builds the run owns (see ARCHITECTURE.md).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "engine/scene/System.h"
#include "engine/time/Clock.h"

namespace engine {

class Runtime {
public:
    // Builds the named scene's objects into `scene` (inside a creation batch). Throws on error.
    using SceneSource = std::function<void(const std::string& name, Scene& scene)>;

    explicit Runtime(Clock* clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current_; }

    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Systems are owned by whoever builds the run (EngineHost, a test) and called in the order
    // added; one system belongs to one runtime at a time.
    void AddSystem(System* system);
    void RemoveSystem(System* system);
    // The first added system of type T, or null: how code reaches an engine system of the run.
    template <class T>
    T* Get() const {
        for (System* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Unloads the current scene (if any) and loads `name` now; not for use inside a frame.
    void LoadScene(const std::string& name);
    // An empty scene to build by hand (tests, tools).
    Scene& LoadEmptyScene(const std::string& name);
    // Reload of the active scene at the end of the current frame.
    void RequestReload() { reloadRequested_ = name_.empty() ? false : true; pendingScene_ = name_; }
    void RequestLoad(const std::string& name) { reloadRequested_ = true; pendingScene_ = name; }
    Scene& ActiveScene() { return *scene_; }
    bool HasScene() const { return scene_ != nullptr; }
    const std::string& ActiveSceneName() const { return name_; }

    // One frame with the real time elapsed since the last, read from the clock.
    void Frame();
    // One frame of exactly `realSeconds` (tests); also advances a ManualClock if one is used.
    void Frame(double realSeconds);
    void RunFrames(int n, double realSeconds = 1.0 / 60.0);
    void RunSeconds(double seconds, double frameSeconds = 1.0 / 60.0);

    // Raised after the old scene's objects are freed and before the next scene loads.
    static inline Event<const std::string&> sceneUnloaded;
    // Raised once a scene's objects have run their creation, before any of them starts.
    static inline Event<Scene&> sceneLoaded;

private:
    void StepFrame(double realDt);
    void Unload();

    static inline Runtime* current_ = nullptr;
    Clock* clock_;
    std::unique_ptr<Clock> ownClock_;
    double lastNow_ = 0;
    bool haveLast_ = false;
    double accumulator_ = 0;
    SceneSource sceneSource_;
    std::vector<System*> systems_;
    std::unique_ptr<Scene> scene_;
    std::string name_;
    bool reloadRequested_ = false;
    std::string pendingScene_;
};

}  // namespace engine
