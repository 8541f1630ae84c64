#pragma once
// A runtime on a manual clock with one empty scene and a log, stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"

namespace testing_support {

class EventLog {
public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    bool Contains(const std::string& entry) const {
        return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
    }
    // Index of the first occurrence, or -1.
    int IndexOf(const std::string& entry) const {
        auto it = std::find(entries_.begin(), entries_.end(), entry);
        return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
    }
    const std::vector<std::string>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

// The running test's log: it starts empty in every test, whatever ran before in the process.
inline EventLog& Log() {
    static EventLog log;
    static const testing::TestInfo* owner = nullptr;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    if (running != owner) {
        owner = running;
        log.Clear();
    }
    return log;
}

class TestWorld {
public:
    explicit TestWorld(const std::string& sceneName = "Test") : runtime(&clock) {
        runtime.AddSystem(&tweens);
        runtime.LoadEmptyScene(sceneName);
    }

    engine::Scene& GetScene() { return runtime.ActiveScene(); }
    engine::SceneObject& Create(const std::string& name, engine::Transform* parent = nullptr) {
        return GetScene().CreateObject(name, parent);
    }
    template <class T>
    T& Spawn(const std::string& name) {
        return Create(name).AddComponent<T>();
    }
    void Frame(double seconds = 1.0 / 60.0) { runtime.Frame(seconds); }
    void RunFrames(int n, double seconds = 1.0 / 60.0) { runtime.RunFrames(n, seconds); }
    void RunSeconds(double seconds, double frame = 1.0 / 60.0) { runtime.RunSeconds(seconds, frame); }

    engine::ManualClock clock;
    engine::TweenSystem tweens;  // before the runtime: systems outlive it
    engine::Runtime runtime;
};

}  // namespace testing_support
