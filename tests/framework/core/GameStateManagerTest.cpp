/*
 * Checks how state changes are announced: which requests count as changes, in what order listeners
 * hear them, and what happens when a handler changes the state or removes itself while it runs.
 * The fixture owns one world with one manager, and recorders in that world write what they hear to
 * the shared log, which the tests compare entry by entry. Later tests take the same path through
 * scene text and the component registry, and through a cloned manager. A recorder needs its
 * manager pointer set before the first change it hears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/GameStateManager.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::GameState;
using Brindle::GameStateManager;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// Falls back to the number for a value missing from the name table, so an unexpected state still
// gives a readable log entry.
std::string StateName(GameState s) {
    for (auto& [name, value] : EnumNames<GameState>::names)
        if (value == s) return name;
    return std::to_string(static_cast<int>(s));
}

// Records "<tag> <state received> (now <state held>)" for every change it hears.
class StateRecorder : public Behaviour {
public:
    std::string tag = "recorder";
    GameStateManager* manager = nullptr;
    // Logs both the received and the held state because they differ when a handler changes the
    // state during an announcement. It dereferences manager without a check.
    void Heard(GameState s) { Log().Add(tag + " " + StateName(s) + " (now " + StateName(manager->GameState()) + ")"); }
};

// The world is declared before the manager reference because the reference is initialised by
// spawning into that world. Both exist before SetUp runs, so the log is cleared after the manager
// was created.
class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        Brindle::RegisterCoreComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Register<StateRecorder>("StateRecorder").Method("Heard", &StateRecorder::Heard);
    }

    // Names the object after the tag, so a recorder can be found again by path, as in "/r". It is
    // not subscribed here; each test chooses how and when it starts to listen.
    StateRecorder& Recorder(const std::string& tag) {
        auto& r = world.Spawn<StateRecorder>(tag);
        r.tag = tag;
        r.manager = &manager;
        return r;
    }

    TestWorld world;
    GameStateManager& manager = world.Spawn<GameStateManager>("GameState");
};

}  // namespace

TEST_F(GameStateTest, OnlyRealChangesAreAnnouncedAndAnyStateMayFollowAny) {
    Recorder("r");
    manager.onChangeGameState.AddListener(world.GetScene().Find("/r")->GetComponent<StateRecorder>(), &StateRecorder::Heard);
    EXPECT_EQ(manager.GameState(), GameState::LOADING);

    // Six requests give four announcements: the first LOADING equals the initial state and the
    // second READY repeats the first. WIN to GAME_OVER and back to LOADING shows that no
    // transition is refused.
    for (GameState s : {GameState::LOADING, GameState::READY, GameState::READY, GameState::WIN, GameState::GAME_OVER,
                        GameState::LOADING})
        manager.SetState(s);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"r READY (now READY)", "r WIN (now WIN)",
                                                          "r GAME_OVER (now GAME_OVER)", "r LOADING (now LOADING)"}));
}

TEST_F(GameStateTest, SceneBoundCallsRunBeforeRunTimeListenersEvenWhenAddedLater) {
    auto& early = Recorder("runtime");
    manager.onChangeGameState.AddListener(&early, &StateRecorder::Heard);
    auto& bound = Recorder("bound");
    const MethodInfo* heard = ComponentRegistry::Instance().Find(std::string("StateRecorder"))->Method("Heard");
    // Goes through the registered method rather than calling Heard directly, handing over the
    // state as an int inside std::any. The binding is made after the run-time listener, yet its
    // entry must come first in the log.
    manager.onChangeGameState.Bind(&bound, [heard](Component& c, GameState s) {
        std::vector<std::any> args{std::any(static_cast<int>(s))};
        heard->invoke(c, args);
    });

    manager.SetState(GameState::PLAYING);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"bound PLAYING (now PLAYING)", "runtime PLAYING (now PLAYING)"}));
}

TEST_F(GameStateTest, ANestedChangeReachesEveryoneBeforeTheOuterChangeFinishes) {
    struct Starter : Behaviour {
        GameStateManager* manager = nullptr;
        void Heard(GameState s) {
            Log().Add("starter " + StateName(s));
            // The guard on READY ends the recursion: the nested PLAYING call reaches this handler
            // again and must not request another change.
            if (s == GameState::READY) manager->SetState(GameState::PLAYING);
        }
    };
    auto& starter = world.Spawn<Starter>("starter");
    starter.manager = &manager;
    manager.onChangeGameState.AddListener(&starter, &Starter::Heard);
    auto& after = Recorder("after");
    manager.onChangeGameState.AddListener(&after, &StateRecorder::Heard);

    manager.SetState(GameState::READY);
    // The nested PLAYING runs through both listeners before the READY announcement continues. The
    // second listener therefore hears PLAYING first, then READY at a time when the manager already
    // holds PLAYING, so a handler can't assume its argument is the current state.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"starter READY", "starter PLAYING", "after PLAYING (now PLAYING)",
                                                          "after READY (now PLAYING)"}));
    EXPECT_EQ(manager.GameState(), GameState::PLAYING);
}

TEST_F(GameStateTest, AHandlerThatRemovesItselfHearsNoLaterChange) {
    struct OneShot : Behaviour {
        GameStateManager* manager = nullptr;
        void Heard(GameState s) {
            Log().Add("once " + StateName(s));
            // Removes the listener while the event is still calling it, so the event must tolerate
            // its list changing during an announcement.
            manager->onChangeGameState.RemoveListener(this, &OneShot::Heard);
        }
    };
    auto& once = world.Spawn<OneShot>("once");
    once.manager = &manager;
    manager.onChangeGameState.AddListener(&once, &OneShot::Heard);
    manager.SetState(GameState::WIN);
    manager.SetState(GameState::GAME_OVER);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"once WIN"}));
}

TEST_F(GameStateTest, ContentBindsTheChangeEventAndRequestsStatesByName) {
    // The recorder is bound by object path and method name. One action gives its state by name and
    // the other by number, and 5 must come out as PAUSED.
    const char* scene = R"({"objects": [
      {"name": "GameState", "components": [{"type": "GameStateManager",
        "onChangeGameState": [{"target": "/Recorder", "call": "StateRecorder.Heard"}]}]},
      {"name": "Recorder", "components": [{"type": "StateRecorder"}]},
      {"name": "Button", "components": [{"type": "ChangeGameStateAction", "state": "GAME_OVER"}]},
      {"name": "Pause", "components": [{"type": "ChangeGameStateAction", "state": 5}]}]})";
    world.runtime.SetSceneSource([scene](const std::string&, Scene& s) { SceneFile::LoadSceneText(scene, "Level.json", s); });
    world.runtime.LoadScene("Level");
    // Drops whatever loading logged, so the entries below come only from the three requests.
    Log().Clear();
    Scene& s = world.GetScene();
    auto* loaded = s.Find("/GameState")->GetComponent<GameStateManager>();
    // The scene text doesn't set this pointer, so it must be filled in before the first change
    // reaches Heard.
    s.Find("/Recorder")->GetComponent<StateRecorder>()->manager = loaded;

    const MethodInfo* execute = ComponentRegistry::Instance().Find(std::string("ChangeGameStateAction"))->Method("Execute");
    const MethodInfo* setState = ComponentRegistry::Instance().Find(std::string("GameStateManager"))->Method("SetState");
    ASSERT_NE(execute, nullptr);
    ASSERT_NE(setState, nullptr);
    std::vector<std::any> none;
    // Both actions are handled as plain components and run through the registry entry, with an
    // empty argument list because Execute takes none.
    execute->invoke(*s.Find("/Button")->GetComponents<Component>().front(), none);
    execute->invoke(*s.Find("/Pause")->GetComponents<Component>().front(), none);
    std::vector<std::any> win{std::any(static_cast<int>(GameState::WIN))};
    setState->invoke(*loaded, win);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"recorder GAME_OVER (now GAME_OVER)", "recorder PAUSED (now PAUSED)",
                                                          "recorder WIN (now WIN)"}));
}

TEST_F(GameStateTest, ACloneStartsAtLoadingWithTheBoundCallsOfItsTemplate) {
    auto& r = Recorder("bound");
    manager.onChangeGameState.Bind(&r, [](Component& c, GameState s) { static_cast<StateRecorder&>(c).Heard(s); });
    manager.SetState(GameState::WIN);
    Log().Clear();
    // The template holds WIN at this point, so a copied state would show up as WIN instead of
    // LOADING. The bound recorder lies outside the cloned object, and the copy's binding still
    // calls that same recorder.
    auto* copy = world.GetScene().Instantiate(manager.Object()).GetComponent<GameStateManager>();
    EXPECT_EQ(copy->GameState(), GameState::LOADING);
    // Without this the recorder would read the template and log "now WIN" for the copy's change.
    r.manager = copy;
    copy->SetState(GameState::READY);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"bound READY (now READY)"}));
}
