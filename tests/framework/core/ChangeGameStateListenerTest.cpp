/*
 * Checks how ChangeGameStateListener finds a GameStateManager and raises its event, and how
 * ChangeGameStateAction asks the manager for a state. ListenerOn pairs a listener with a Counter
 * on the same object, so a raised event shows up in the log under the object's name. The order in
 * which manager, listener and frame come is what most tests are about, because a listener looks
 * for the manager at creation and again at start.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "framework/core/ChangeGameStateAction.h"
#include "framework/core/ChangeGameStateListener.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/GameStateManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::ChangeGameStateAction;
using Brindle::ChangeGameStateListener;
using Brindle::GameState;
using Brindle::GameStateManager;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

class Counter : public Behaviour {
public:
    // The name is read at the moment of the hit, so a clone renamed after it was made logs under
    // its new name.
    void Hit() { Log().Add("hit " + Object().Name()); }
};

// A listener for `target` on object `name`, its event counted in the log as "hit <name>".
ChangeGameStateListener& ListenerOn(SceneObject& o, GameState target) {
    auto& counter = o.AddComponent<Counter>();
    auto& listener = o.AddComponent<ChangeGameStateListener>();
    // Target and event are filled in after AddComponent. On an active object creation has already
    // run by then, so a test that needs them in place earlier adds the listener while the object
    // is inactive.
    listener.target = target;
    // The cast holds because the event is bound to this very Counter.
    listener.onGameState.Bind(&counter, [](Component& c) { static_cast<Counter&>(c).Hit(); });
    return listener;
}

}  // namespace

TEST(ChangeGameStateListener, RaisesOnEveryEntryIntoItsTargetAndSubscribesOnce) {
    TestWorld world;
    auto& manager = world.Spawn<GameStateManager>("GameState");
    auto& o = world.Create("win");
    o.SetActive(false);
    ListenerOn(o, GameState::WIN);
    o.SetActive(true);  // creation now, start before the next frame: both try to subscribe
    world.Frame();
    EXPECT_EQ(manager.onChangeGameState.ListenerCount(), 1u);

    for (GameState s : {GameState::READY, GameState::WIN, GameState::GAME_OVER, GameState::WIN, GameState::PAUSED})
        manager.SetState(s);
    // WIN is entered twice in the sequence. A listener subscribed twice would have logged four
    // hits.
    EXPECT_EQ(Log().Count("hit win"), 2);
}

TEST(ChangeGameStateListener, StaysSilentWhenTheSceneHadNoManagerAtItsCreation) {
    TestWorld world;
    // The object is active, so the listener looks for a manager right here and finds none.
    ListenerOn(world.Create("early"), GameState::READY);
    auto& manager = world.Spawn<GameStateManager>("GameState");
    world.Frame();  // the start-time retry still sees the remembered miss
    manager.SetState(GameState::READY);
    EXPECT_EQ(Log().Count("hit early"), 0);
    EXPECT_EQ(manager.onChangeGameState.ListenerCount(), 0u);
}

TEST(ChangeGameStateListener, IgnoresADestroyedManager) {
    TestWorld world;
    auto& manager = world.Spawn<GameStateManager>("GameState");
    ChangeGameStateAction& action = world.Spawn<ChangeGameStateAction>("action");
    action.state = GameState::WIN;
    action.Execute();  // caches the manager
    world.GetScene().Destroy(manager.Object());
    // A lookup that still handed out the cached manager would leave a count of 1 on it.
    ListenerOn(world.Create("late"), GameState::WIN);
    world.Frame();
    EXPECT_EQ(manager.onChangeGameState.ListenerCount(), 0u);
}

TEST(ChangeGameStateListener, ACloneOfASubscribedListenerSubscribesItself) {
    Brindle::RegisterCoreComponents(ComponentRegistry::Instance());  // clones remap registered event fields
    TestWorld world;
    auto& manager = world.Spawn<GameStateManager>("GameState");
    auto& o = world.Create("original");
    ListenerOn(o, GameState::WIN);
    world.GetScene().Instantiate(o).SetName("copy");
    world.Frame();
    manager.SetState(GameState::WIN);
    // The copy's event has to point at the copy's own Counter. If it still pointed at the
    // original's, this count would be 2 and the next one 0.
    EXPECT_EQ(Log().Count("hit original"), 1);
    EXPECT_EQ(Log().Count("hit copy"), 1);
}

TEST(ChangeGameStateAction, RequestsItsStateAndDoesNothingWithoutAManager) {
    {
        // Passing here just means that Execute returns. The block ends this world before the next
        // one is made.
        TestWorld empty;
        auto& action = empty.Spawn<ChangeGameStateAction>("button");
        action.state = GameState::PAUSED;
        action.Execute();
    }
    TestWorld world;
    auto& manager = world.Spawn<GameStateManager>("GameState");
    auto& action = world.Spawn<ChangeGameStateAction>("button");
    action.state = GameState::PAUSED;
    action.Execute();
    EXPECT_EQ(manager.GameState(), GameState::PAUSED);
}
