#pragma once
// Plays the game without a person: taps the start control when a level is READY, plays the
// level, and after a result taps the control that moves on (or reloads), level after level.
// It acts only through the game's own inputs (simulated pointer taps on its buttons, the
// joystick, the fart button), never by calling into gameplay.

#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
class Scene;
}

namespace app {

class Autopilot {
public:
    Autopilot(engine::Runtime& runtime, const Options& options) : runtime_(runtime), options_(options) {}

    // Before each frame: decides what to press this frame.
    void BeforeFrame();
    // After each frame: watches the state for results.
    void AfterFrame();
    bool Done() const { return done_; }
    int Results() const { return results_; }

private:
    bool TapButtonBoundTo(const std::string& call);
    void ReleaseTap();

    engine::Runtime& runtime_;
    const Options& options_;
    int lastState_ = -1;
    double stateEnteredAt_ = 0;
    bool tapHeld_ = false;
    float tapX_ = 0, tapY_ = 0;
    int results_ = 0;
    bool done_ = false;
    bool movedOn_ = false;
};

}  // namespace app
