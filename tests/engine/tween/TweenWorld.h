#pragma once
// A test world with a tween system in its runtime, and a log stamped with the frame number
// counted from the world's creation.

#include <string>

#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace tween_test {

class TweenWorld {
public:
    TweenWorld() : startFrame(engine::Time::FrameCount()) { testing_support::Log().Clear(); }

    // Frames run since the world was made.
    int Frames() const { return static_cast<int>(engine::Time::FrameCount() - startFrame); }
    void Note(const std::string& what) const { testing_support::Log().Add(what + " " + std::to_string(Frames())); }

    engine::SceneObject& Create(const std::string& name) { return world.Create(name); }
    void Frame(double seconds = 1.0 / 60.0) { world.Frame(seconds); }
    void RunFrames(int n, double seconds = 1.0 / 60.0) { world.RunFrames(n, seconds); }

    testing_support::TestWorld world;
    engine::TweenSystem& tweens = world.tweens;  // the runtime's
    int64_t startFrame;
};

}  // namespace tween_test
