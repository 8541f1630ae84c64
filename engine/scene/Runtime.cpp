#include "engine/scene/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

Runtime::Runtime(Clock* clock) : clock_(clock) {
    Time::StartRun();
    if (!clock_) {
        ownClock_ = std::make_unique<SystemClock>();
        clock_ = ownClock_.get();
    }
    current_ = this;
}

Runtime::~Runtime() {
    Unload();
    for (System* s : systems_) s->runtime_ = nullptr;
    if (current_ == this) current_ = nullptr;
}

void Runtime::AddSystem(System* system) {
    if (system->runtime_) system->runtime_->RemoveSystem(system);
    system->runtime_ = this;
    systems_.push_back(system);
}

void Runtime::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    if (system->runtime_ == this) system->runtime_ = nullptr;
}

void Runtime::Unload() {
    // Time left over from the last scene's physics steps belongs to that scene: a scene always
    // begins with a whole step ahead, so how it plays does not depend on what ran before it.
    accumulator_ = 0;
    if (!scene_) return;
    std::string old = name_;
    scene_->UnloadAll();
    scene_.reset();
    RoutineScheduler::Instance().Clear();
    for (System* s : systems_) s->SceneUnloaded();
    sceneUnloaded.Raise(old);
}

Scene& Runtime::LoadEmptyScene(const std::string& name) {
    Unload();
    name_ = name;
    scene_ = std::make_unique<Scene>(name);
    sceneLoaded.Raise(*scene_);
    return *scene_;
}

void Runtime::LoadScene(const std::string& name) {
    if (!sceneSource_) throw std::runtime_error("no scene source set: cannot load scene \"" + name + "\"");
    // Build the new scene's objects first: a load that fails leaves the old scene as it was, and
    // the partial scene is freed without running any moment.
    auto next = std::make_unique<Scene>(name);
    next->BeginBatch();
    sceneSource_(name, *next);
    Unload();
    name_ = name;
    scene_ = std::move(next);
    scene_->EndBatch();
    sceneLoaded.Raise(*scene_);
}

void Runtime::Frame() {
    double now = clock_->Now();
    double dt = haveLast_ ? now - lastNow_ : 0.0;
    lastNow_ = now;
    haveLast_ = true;
    StepFrame(dt);
}

void Runtime::Frame(double realSeconds) {
    if (auto* manual = dynamic_cast<ManualClock*>(clock_)) manual->Advance(realSeconds);
    lastNow_ = clock_->Now();
    haveLast_ = true;
    StepFrame(realSeconds);
}

void Runtime::RunFrames(int n, double realSeconds) {
    for (int i = 0; i < n; ++i) Frame(realSeconds);
}

void Runtime::RunSeconds(double seconds, double frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    RunFrames(frames, frameSeconds);
}

void Runtime::StepFrame(double realDt) {
    if (realDt < 0) realDt = 0;
    // The simulation steps at most the maximum delta; real time is not clipped, so real-time
    // tweens, delayed calls and routines all keep the wall clock, whatever the hitch.
    float clipped = static_cast<float>(std::min<double>(realDt, Time::maximumDeltaTime_));
    Time::unscaledDeltaTime_ = static_cast<float>(realDt);
    Time::deltaTime_ = clipped * Time::timeScale_;
    Time::realtime_ += realDt;
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;

    for (System* s : systems_) s->ReadInput();

    if (scene_) {
        scene_->RunPendingStarts();
        accumulator_ += Time::deltaTime_;
        // Guard against float dust leaving one step short.
        while (accumulator_ + 1e-7 >= Time::fixedDeltaTime_ && Time::timeScale_ > 0) {
            accumulator_ -= Time::fixedDeltaTime_;
            Time::inFixedStep_ = true;
            scene_->ForEachLive(kPhysicsStepHook, [](Component& c) { c.OnPhysicsStep(); });
            for (System* s : systems_) s->PhysicsStep(Time::fixedDeltaTime_);
            Time::inFixedStep_ = false;
            scene_->RunPendingStarts();
        }
        scene_->ForEachLive(kFrameHook, [](Component& c) { c.OnFrame(); });
    }
    RoutineScheduler::Instance().ResumeFrame();
    for (System* s : systems_) s->Update(Time::deltaTime_, Time::unscaledDeltaTime_);
    if (scene_) scene_->ForEachLive(kAfterFrameHook, [](Component& c) { c.OnAfterFrame(); });
    if (scene_)
        for (System* s : systems_) s->Render(*scene_);
    RoutineScheduler::Instance().ResumeEndOfFrame();

    if (reloadRequested_) {
        reloadRequested_ = false;
        std::string next = pendingScene_;
        LoadScene(next);
    }
}

}  // namespace engine
