#pragma once
// Process-wide frame time. The runtime writes it at the start of every frame; everything else
// reads it. Inside a physics step DeltaTime() is the fixed step, as in the common engines.
// A new runtime starts its run from frame 0 with the default settings (time scale 1, fixed
// step 0.02 s, no target frame rate): nothing a run left behind reaches the next one.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled, and clipped to MaximumDeltaTime(): the simulation's step.
    static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Real seconds since the last frame, not clipped: the one clock of everything in real time.
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Scaled seconds since the first frame, and real seconds.
    static double CurrentTime() { return time_; }
    static double RealtimeSinceStartup() { return realtime_; }
    static int64_t FrameCount() { return frameCount_; }
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Longest frame the game simulates; a longer stall is clipped to it (real time is not).
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static bool InFixedStep() { return inFixedStep_; }

private:
    friend class Runtime;
    static void StartRun() {
        deltaTime_ = unscaledDeltaTime_ = 0;
        fixedDeltaTime_ = 0.02f;
        timeScale_ = 1.0f;
        time_ = realtime_ = 0;
        frameCount_ = 0;
        targetFrameRate_ = -1;
        inFixedStep_ = false;
    }
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1.0f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline double time_ = 0;
    static inline double realtime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
