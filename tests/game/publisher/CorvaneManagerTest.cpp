/*
 * Checks which game states reach the publisher kit and how the no-connection banner calls back,
 * with the kit present and absent. Each test builds a scene with a state manager and the publisher
 * manager, drives it through states or the banner, and compares the kit calls the fixture
 * recorded, arguments and order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/sdk/PublisherKit.h"
#include "framework/core/GameStateManager.h"
#include "game/publisher/CorvaneManager.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

class CorvaneManagerTest : public testing_support::SceneFlowFixture {
protected:
    void Load() {
        // Stored before the scene is built, so the 7 in the expected kit calls can be traced to
        // this value.
        Store().SetInt("LEVEL", 7);
        LoadBuilt([](engine::Scene& s) {
            s.CreateObject("GameState").AddComponent<GameStateManager>();
            s.CreateObject("Publisher").AddComponent<CorvaneManager>();
        });
    }
    void Enter(GameState s) { Find<GameStateManager>()->SetState(s); }
};

TEST_F(CorvaneManagerTest, OnlyReadyWinAndGameOverReachTheKit) {
    Load();
    // PLAYING comes twice, around a pause, so a resumed level that counted as a new start would
    // show up as an extra call.
    for (GameState s : {GameState::READY, GameState::PLAYING, GameState::PAUSED, GameState::PLAYING,
                        GameState::GAME_OVER, GameState::WIN})
        Enter(s);
    EXPECT_EQ(Calls("PublisherKit"), (std::vector<std::string>{"SetLevelOverride(7)", "StageStart(7)",
                                                               "StageFailure(score=-1)",
                                                               "StageComplete(levelSize=1, score=-1)"}));
}

TEST_F(CorvaneManagerTest, TheNoConnectionBannerCallsBackWhenClosed) {
    Load();
    int closed = 0;
    Find<CorvaneManager>()->ShowNoConnectionBanner([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    engine::PublisherKit::Core()->CloseInformationPopup();
    EXPECT_EQ(closed, 1);
    // The list holds the two popup calls alone, so loading the scene reports nothing by itself;
    // the level calls wait for a state change.
    EXPECT_EQ(Calls("PublisherKit"),
              (std::vector<std::string>{"ShowInformationPopup((default text))", "CloseInformationPopup()"}));
}

TEST_F(CorvaneManagerTest, WithoutTheKitNothingIsCalledAndTheBannerNeverCallsBack) {
    // Written before Load, so the managers come up with the kit already marked absent.
    WriteSdkSettings(R"({"publisherKitPresent": false})");
    Load();
    int closed = 0;
    Enter(GameState::READY);
    Enter(GameState::WIN);
    // Without the kit no popup opens that could be closed, so the callback is dropped. Callers
    // cannot count on it to carry on.
    Find<CorvaneManager>()->ShowNoConnectionBanner([&] { ++closed; });
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Calls("PublisherKit").empty());
}

}  // namespace
