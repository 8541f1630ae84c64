// Vibration cues from scene actions through the scene's manager to the haptics library, and the
// library's global switch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/SdkRecorder.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/HapticAction.h"
#include "framework/services/Haptics.h"
#include "framework/services/HapticsManager.h"
#include "framework/services/SetHapticsActiveAction.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

// Rebuilds the scene for each test, with or without a manager, and reads the cues from the shared
// SDK recorder. The result kept with each cue tells whether the library played it or stayed
// silent.
class HapticsTest : public testing_support::SceneFlowFixture {
protected:
    // A button object with the actions; the manager only when asked for.
    HapticAction& Build(bool withManager) {
        LoadBuilt([withManager](engine::Scene& scene) {
            if (withManager) scene.CreateObject("Haptics").AddComponent<HapticsManager>();
            auto& button = scene.CreateObject("Button");
            button.AddComponent<HapticAction>();
            button.AddComponent<SetHapticsActiveAction>();
        });
        return *Find<HapticAction>();
    }
    // The cues the library received since the last call, as "Pattern:result".
    std::vector<std::string> TakeCues() {
        std::vector<std::string> out;
        std::vector<engine::SdkCall> calls = engine::SdkRecorder::Instance().Calls();
        // Starts after the calls already taken and skips other SDKs and other haptics calls, such
        // as the one that flips the global switch.
        for (size_t i = seen; i < calls.size(); ++i)
            if (calls[i].sdk == "Haptics" && calls[i].call == "Haptic")
                out.push_back(calls[i].args.at(0) + ":" + calls[i].result);
        // Moves past everything recorded, not just the cues, so the next call returns only what
        // comes later.
        seen = calls.size();
        return out;
    }

    // An index into the recording of all SDKs together, so it is not a number of cues.
    size_t seen = 0;
};

using Cues = std::vector<std::string>;

}  // namespace

TEST_F(HapticsTest, EveryWayOfFiringACueReachesTheLibraryWithItsOptionsOff) {
    struct Case {
        const char* how;
        std::function<void(HapticAction&)> fire;
        const char* cue;  // null: nothing
    };
    // Covers the enum overload, the int overload, the stored type and the named methods. The
    // integer 3 stands for SUCCESS, while 5 and -1 lie outside the enum and must fire nothing. Two
    // entries change the action's stored type and leave it changed, ending at 9; the entries after
    // them don't read it, so a new case that relies on the stored type must set it first.
    const Case kCases[] = {
        {"Execute(LIGHT)", [](HapticAction& a) { a.Execute(HapticType::LIGHT); }, "LightImpact"},
        {"Execute(MEDIUM)", [](HapticAction& a) { a.Execute(HapticType::MEDIUM); }, "MediumImpact"},
        {"Execute(HEAVY)", [](HapticAction& a) { a.Execute(HapticType::HEAVY); }, "HeavyImpact"},
        {"Execute(SUCCESS)", [](HapticAction& a) { a.Execute(HapticType::SUCCESS); }, "Success"},
        {"Execute(FAIL)", [](HapticAction& a) { a.Execute(HapticType::FAIL); }, "Failure"},
        {"Execute(5)", [](HapticAction& a) { a.Execute(static_cast<HapticType>(5)); }, nullptr},
        {"Execute(-1)", [](HapticAction& a) { a.Execute(static_cast<HapticType>(-1)); }, nullptr},
        {"Execute() with HEAVY", [](HapticAction& a) { a.type = HapticType::HEAVY; a.Execute(); }, "HeavyImpact"},
        {"Execute() with 9", [](HapticAction& a) { a.type = static_cast<HapticType>(9); a.Execute(); }, nullptr},
        {"Execute(int 3)", [](HapticAction& a) { a.Execute(3); }, "Success"},
        {"Execute(int 5)", [](HapticAction& a) { a.Execute(5); }, nullptr},
        {"ExecuteLight", [](HapticAction& a) { a.ExecuteLight(); }, "LightImpact"},
        {"ExecuteMedium", [](HapticAction& a) { a.ExecuteMedium(); }, "MediumImpact"},
        {"ExecuteHeavy", [](HapticAction& a) { a.ExecuteHeavy(); }, "HeavyImpact"},
        {"ExecuteSuccess", [](HapticAction& a) { a.ExecuteSuccess(); }, "Success"},
        {"ExecuteFailure", [](HapticAction& a) { a.ExecuteFailure(); }, "Failure"},
    };
    HapticAction& action = Build(true);
    for (const Case& c : kCases) {
        c.fire(action);
        // Taking the cues after each case keeps the cases apart. Comparing the whole list also
        // catches a cue fired twice, or one fired where none is expected.
        EXPECT_EQ(TakeCues(), c.cue ? Cues{std::string(c.cue) + ":played"} : Cues{}) << c.how;
    }
    EXPECT_TRUE(engine::SdkRecorder::Instance().Contains("Haptics", "Haptic", {"MediumImpact", "false", "false", "-1"}))
        << "no plain-vibration fall-back, no controller rumble, the default controller";
}

TEST_F(HapticsTest, WithoutAManagerInTheSceneNoTypeFiresACue) {
    HapticAction& action = Build(false);
    // Runs from one below the valid types to one above them through both overloads, so neither a
    // valid nor an invalid value gets through without a manager.
    for (int type = -1; type <= 5; ++type) {
        action.Execute(static_cast<HapticType>(type));
        action.Execute(type);
    }
    action.ExecuteHeavy();
    EXPECT_EQ(TakeCues(), Cues{});
}

TEST_F(HapticsTest, SwitchedOffEveryCueIsSilentUntilSwitchedOnAgain) {
    HapticAction& action = Build(true);
    auto& toggle = *Find<SetHapticsActiveAction>();
    HapticsManager& manager = *Find<HapticsManager>();
    // Compares addresses: the manager must use the container's own instance, not a copy.
    EXPECT_EQ(&manager.Haptics(), &ServiceContainer::GetService<Haptics>()) << "one service for the process";

    toggle.Execute(false);
    // The five cues take three routes, through the action, the manager and the service itself, to
    // show that one switch covers them all. Each is still recorded, with the result "silent", so
    // the call does reach the library and is silenced there.
    action.ExecuteLight();
    manager.Medium();
    manager.Heavy();
    ServiceContainer::Instance().GetSingle<Haptics>().Success();
    manager.Failure();
    EXPECT_EQ(TakeCues(), (Cues{"LightImpact:silent", "MediumImpact:silent", "HeavyImpact:silent", "Success:silent",
                                "Failure:silent"}));

    // The cues sent while switched off have been taken already, so a list holding just the new one
    // shows that none was kept back and played late.
    toggle.Execute(true);
    action.ExecuteFailure();
    EXPECT_EQ(TakeCues(), Cues{"Failure:played"});
    // The first haptics call on record is the test's own switch-off, so building the scene did not
    // touch the switch.
    EXPECT_EQ(Calls("Haptics").front(), "SetHapticsActive(false)");
}
