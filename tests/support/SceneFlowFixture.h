#pragma once
// A runtime on a manual clock that loads scenes from content files, with every layer's types
// registered, the SDK stand-ins ticking, and the progress store and SDK call log in a fresh
// folder of the test's own. Scenes come from the content root (the source tree's content/
// unless a test points ContentPaths elsewhere).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/EngineComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneFile.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"
#include "support/FreshLaunch.h"

namespace testing_support {

class SceneFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("puffgrove-flow-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        unsetenv("PUFFGROVE_SDK_SETTINGS");
        support::FreshLaunch(folder);
        runtime.AddSystem(&sdk);
        runtime.SetSceneSource(engine::SceneFile::LoadScene);
    }
    // A test may have pointed the content root into its folder.
    void TearDown() override {
        engine::ContentPaths::ResetRoot();
        std::filesystem::remove_all(folder);
    }

    // What the outside services say (SdkSettings); only before the first SDK call of the test.
    void WriteSdkSettings(const std::string& json) { std::ofstream(folder / "sdk-settings.json") << json; }

    // Loads a scene built by `build` (inside a creation batch, as a file would be); reloads build
    // it again.
    void LoadBuilt(std::function<void(engine::Scene&)> build) {
        runtime.SetSceneSource([build](const std::string&, engine::Scene& scene) { build(scene); });
        runtime.LoadScene("Built");
    }

    // Loads a scene from JSON text; `name` is the file name messages give.
    void LoadText(std::string text, std::string name) {
        LoadBuilt([text = std::move(text), name = std::move(name)](engine::Scene& scene) {
            engine::SceneFile::LoadSceneText(text, name, scene);
        });
    }

    engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }
    engine::Scene& ActiveScene() { return runtime.ActiveScene(); }
    void Frame(int count = 1) { runtime.RunFrames(count, 1.0 / 60.0); }

    // The first T of the active scene, on an inactive object or not.
    template <class T>
    T* Find() {
        auto all = runtime.ActiveScene().FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }

    // This test's calls to one stand-in SDK, oldest first, as "Call(arg, arg)".
    std::vector<std::string> Calls(const std::string& sdkName) const {
        std::vector<std::string> out;
        for (const engine::SdkCall& c : engine::SdkRecorder::Instance().Calls()) {
            if (c.sdk != sdkName) continue;
            std::string line = c.call + "(";
            for (size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
            out.push_back(line + ")");
        }
        return out;
    }
    // The same, leaving out the calls named in `skip` (queries the wrappers make on the way).
    std::vector<std::string> CallsWithout(const std::string& sdkName, const std::vector<std::string>& skip) const {
        std::vector<std::string> out;
        for (const std::string& line : Calls(sdkName)) {
            bool skipped = false;
            for (const std::string& s : skip) skipped = skipped || line.rfind(s + "(", 0) == 0;
            if (!skipped) out.push_back(line);
        }
        return out;
    }

    std::filesystem::path folder;
    engine::ManualClock clock;
    engine::SdkSystem sdk;
    engine::Runtime runtime{&clock};
};

// The same with physics and tweens running, for scenes whose behaviours use them.
class PhysicalSceneFlowFixture : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        runtime.AddSystem(&physics);
        runtime.AddSystem(&tweens);
    }
    // These systems die before the base's runtime: the scene goes first, while they still hear
    // of it, or the collision world would keep its last contacts for the next test to dispatch.
    void TearDown() override {
        runtime.LoadEmptyScene("torn down");
        SceneFlowFixture::TearDown();
    }

    engine::PhysicsSystem physics;
    engine::TweenSystem tweens;
};

}  // namespace testing_support
