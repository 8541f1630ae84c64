/*
 * Checks that a listener set to level 1 fires on each change to READY while the stored level
 * matches, and stays silent once the store says 2. Each test builds its scene through Load,
 * optionally with a state manager, and then drives the states by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/LevelReadyListener.h"
#include "tests/support/SceneFlowFixture.h"

using namespace Brindle;

namespace {

class LevelReadyListenerTest : public testing_support::SceneFlowFixture {
protected:
    void Load(bool withManager) {
        LoadBuilt([withManager](engine::Scene& s) {
            if (withManager) s.CreateObject("GameState").AddComponent<GameStateManager>();
            s.CreateObject("Tutorial").AddComponent<LevelReadyListener>().level = 1;
        });
        // Subscribes to the listener of this load only; a reload builds a new listener that needs
        // its own handler.
        Find<LevelReadyListener>()->onLevelReady.AddListener([this] { ++fired; });
    }
    void Enter(GameState s) { Find<GameStateManager>()->SetState(s); }
    int fired = 0;
};

TEST_F(LevelReadyListenerTest, FiresOnEveryReadyWhileTheStoredLevelIsItsOwn) {
    Load(true);
    // PLAYING in between makes the second READY a real change, which is why two firings are
    // expected.
    Enter(GameState::READY);
    Enter(GameState::PLAYING);
    Enter(GameState::READY);
    EXPECT_EQ(fired, 2);

    Store().SetInt("LEVEL", 2);
    runtime.RequestReload();
    Frame();
    int firedAfterReload = 0;
    Find<LevelReadyListener>()->onLevelReady.AddListener([&] { ++firedAfterReload; });
    Enter(GameState::READY);
    EXPECT_EQ(firedAfterReload, 0) << "silent on level 2";
}

TEST_F(LevelReadyListenerTest, WithoutAManagerItNeverListens) {
    Load(false);
    Frame(2);
    // This is a real change from LOADING to READY, but the manager arrives after the listener was
    // created and two frames have run, and the listener doesn't pick it up.
    ActiveScene().CreateObject("GameState").AddComponent<GameStateManager>().SetState(GameState::READY);
    EXPECT_EQ(fired, 0);
}

}  // namespace
