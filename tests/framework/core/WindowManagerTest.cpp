/*
 * Drives a window manager through real state changes in a built scene, and checks which windows
 * are active and which events they fire. The fixture builds a state manager and a canvas with
 * three windows, each bound to one state. Enter changes the state, Shown reads the active flags
 * back, and the event log keeps the callbacks in the order they came. The log's listeners are
 * attached after the load, so it holds nothing from the creation itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/GameWindow.h"
#include "framework/core/WindowManager.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

class WindowManagerTest : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        LoadBuilt([](engine::Scene& s) {
            auto& manager = s.CreateObject("GameState").AddComponent<GameStateManager>();
            engine::SceneObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<WindowManager>().gameStateManager = &manager;
            // Windows may start on inactive objects; the READY one starts shown.
            for (auto [name, state, active] : {std::tuple{"Ready", GameState::READY, true},
                                               std::tuple{"Playing", GameState::PLAYING, false},
                                               std::tuple{"Win", GameState::WIN, false}}) {
                engine::SceneObject& o = s.CreateObject(name, &canvas.GetTransform());
                o.AddComponent<GameWindow>().stateTarget = state;
                o.SetActive(active);
            }
        });
        for (GameWindow* w : ActiveScene().FindObjectsOfType<GameWindow>(true)) {
            // The lambdas keep their own copy of the name, because this local is gone when an
            // event fires.
            std::string name = w->Object().Name();
            w->onShow.AddListener([this, name] { events.push_back("show " + name); });
            w->onHide.AddListener([this, name] { events.push_back("hide " + name); });
        }
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        // The true argument brings in inactive windows too, so the filter below does the choosing.
        for (GameWindow* w : ActiveScene().FindObjectsOfType<GameWindow>(true))
            if (w->Object().ActiveSelf()) out.push_back(w->Object().Name());
        return out;
    }
    void Enter(GameState s) { Find<GameStateManager>()->SetState(s); }
    std::vector<std::string> events;
};

TEST_F(WindowManagerTest, TheCurrentStateIsAppliedOnCreation) {
    // The Ready window was built active, so an empty list proves that the manager hid it for the
    // starting state.
    EXPECT_EQ(Shown(), std::vector<std::string>{}) << "no window belongs to LOADING";
    EXPECT_EQ(Find<WindowManager>()->windows.size(), 3u);
}

TEST_F(WindowManagerTest, EachChangeShowsTheWindowsOfTheNewStateAndHidesEveryOther) {
    Enter(GameState::PLAYING);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Playing"});
    // Win was hidden already and still reports a hide: the events follow every state change, not a
    // change in visibility.
    EXPECT_EQ(events, (std::vector<std::string>{"hide Ready", "show Playing", "hide Win"}));
    events.clear();
    Enter(GameState::PAUSED);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(events, (std::vector<std::string>{"hide Ready", "hide Playing", "hide Win"}));
}

TEST_F(WindowManagerTest, WindowsMadeAfterTheManagerAreLeftAlone) {
    engine::SceneObject& late = ActiveScene().CreateObject("Late");
    late.AddComponent<GameWindow>().stateTarget = GameState::WIN;
    Enter(GameState::READY);
    // Late targets WIN yet stays visible in READY, because it is not in the manager's list.
    EXPECT_TRUE(late.ActiveSelf());
    Enter(GameState::WIN);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Win", "Late"}));
}

}  // namespace
