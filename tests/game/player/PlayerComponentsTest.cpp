/*
 * Loads a whole player scene from JSON text and checks that the registered components receive
 * their fields, references and event bindings, and then that the loaded objects work together. The
 * fixture registers the engine, framework and game components before any load, because the loader
 * finds types by name in that registry. One test reads the fields straight after loading, one
 * plays through eating and farting, and one feeds broken tables and reads the error message.
 */
#include "game/player/PlayerComponents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"
#include "game/player/Fart.h"
#include "game/player/FartBar.h"
#include "game/player/FartBarController.h"
#include "game/player/FartButton.h"
#include "game/player/FartRangeController.h"
#include "game/player/Food.h"
#include "game/player/Player.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Brindle::Puffgrove;

namespace {

class PlayerComponentsTest : public ::testing::Test {
protected:
    PlayerComponentsTest() {
        // The registry is a single instance while this constructor runs for each test, so
        // registering the same components again has to be harmless when tests share a process.
        auto& registry = ComponentRegistry::Instance();
        RegisterEngineComponents(registry);
        Brindle::RegisterFrameworkComponents(registry);
        RegisterGameComponents(registry);
        world.runtime.AddSystem(&physics);
        world.runtime.AddSystem(&tweens);
    }
    void Load(const std::string& text) {
        Scene& scene = world.GetScene();
        // The batch spans the whole load, so objects that refer to one another by path are all
        // there when it ends.
        scene.BeginBatch();
        SceneFile::LoadSceneText(text, "Player.json", scene);
        scene.EndBatch();
    }
    // The message of a load that must fail.
    std::string LoadError(const std::string& text) {
        // Only ContentError counts as the expected failure; any other exception leaves this
        // function.
        try {
            Load(text);
        } catch (const ContentError& e) {
            return e.what();
        }
        // Reached only when the text loaded without an error. It marks the test as failed but lets
        // it go on with an empty message.
        ADD_FAILURE() << "loaded";
        return {};
    }

    // Both systems are declared before the world, so they outlive the runtime that holds their
    // addresses.
    PhysicsSystem physics;
    TweenSystem tweens;
    testing_support::TestWorld world;
};

// The tests depend on how these numbers meet. The burrito's 2 units against a capacity of 4 fill
// half the bar, which reaches the grow event at 0.5 that hides the range, and 2 units stay below
// the button's minimum of 3. The second range row leaves out its radius on purpose of the default
// check. References such as /Player/Cloud name objects that come later in the text, so a path
// cannot depend on the order of the objects.
constexpr const char* kPlayerScene = R"({"objects": [
  {"name": "Player", "components": [
    {"type": "CharacterController"},
    {"type": "CharacterMover"},
    {"type": "CharacterJoystickController"},
    {"type": "Fart", "fartParticles": "/Player/Cloud", "shitParticles": "/Player/Shit",
     "fartLevels": [{"level": 2, "minStartSpeed": 1, "maxStartSpeed": 2},
                    {"level": 5, "minStartSpeed": 4, "maxStartSpeed": 6}]},
    {"type": "FartRangeController", "dinamicArcMesh": "/Player/Range",
     "ranges": [{"level": 1, "radius": 1.5}, {"level": 2}]},
    {"type": "Player", "gasChargeCapacity": 4, "fartTime": 3, "stopFartDelay": 0.5,
     "onShit": [{"target": "/Player", "call": "Fart.Shit"}]}],
   "children": [
    {"name": "Cloud", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Shit", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "Range", "components": [{"type": "DinamicArcMesh"}]}]},
  {"name": "Burrito", "tag": "Burrito", "position": [5, 0, 0], "components": [
    {"type": "BoxCollider"}, {"type": "Food", "value": 2}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "FartBar", "components": [
      {"type": "Slider"},
      {"type": "FartBar", "slider": "/Canvas/FartBar", "sliderForeground": "/Canvas/FartBar/Fill",
       "gradient": [[1, 0, 0], [0, 1, 0]],
       "growEvents": [{"value": 0.5, "onAchieve": [{"target": "/Player", "call": "FartRangeController.Hide"}]}],
       "fartEvents": [{"value": 0.25}],
       "onOverFart": [], "onGrow": []},
      {"type": "FartBarController", "fartBar": "/Canvas/FartBar"}],
     "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
    {"name": "FartButton", "components": [
      {"type": "Image"},
      {"type": "FartButton", "minGasCharge": 3,
       "onStartFartRequest": [{"target": "/Player", "call": "Player.StartFart"}],
       "onStopFartRequest": [{"target": "/Player", "call": "Player.StopFart"}]}]}]}]})";

}  // namespace

TEST_F(PlayerComponentsTest, ASceneFileSetsEveryFieldAndBinding) {
    Load(kPlayerScene);
    Scene& scene = world.GetScene();
    SceneObject& o = *scene.Find("/Player");
    auto* player = o.GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gasChargeCapacity, 4);
    EXPECT_FLOAT_EQ(player->fartTime, 3);
    EXPECT_FLOAT_EQ(player->stopFartDelay, 0.5f);
    // The scene text sets neither of these two references; the player has them from the components
    // on its own object.
    EXPECT_EQ(player->fartController, o.GetComponent<Fart>());
    EXPECT_EQ(player->fartRangeController, o.GetComponent<FartRangeController>());
    EXPECT_NE(player->CharacterMover(), nullptr);
    EXPECT_NE(player->CharacterController(), nullptr);

    auto* fart = o.GetComponent<Fart>();
    ASSERT_EQ(fart->fartLevels.size(), 2u);
    EXPECT_EQ(fart->fartLevels[1].level, 5);
    EXPECT_FLOAT_EQ(fart->fartLevels[1].maxStartSpeed, 6);
    // The text holds a path to an object, and the field ends up pointing at the component of the
    // matching type on it.
    EXPECT_EQ(fart->fartParticles, scene.Find("/Player/Cloud")->GetComponent<ParticleSystem>());
    auto* range = o.GetComponent<FartRangeController>();
    ASSERT_EQ(range->ranges.size(), 2u);
    EXPECT_FLOAT_EQ(range->ranges[0].radius, 1.5f);
    EXPECT_FLOAT_EQ(range->ranges[1].radius, 0) << "a field left out keeps the record's default";

    auto* food = scene.Find("/Burrito")->GetComponent<Food>();
    EXPECT_EQ(food->Value(), 2);
    // The text gives the collider no trigger setting, yet beside a Food it is a trigger, which
    // lets the player walk into it.
    EXPECT_TRUE(scene.Find("/Burrito")->GetComponent<BoxCollider>()->IsTrigger());

    auto* bar = scene.Find("/Canvas/FartBar")->GetComponent<FartBar>();
    ASSERT_EQ(bar->growEvents.size(), 1u);
    EXPECT_EQ(bar->growEvents[0].onAchieve.BindingCount(), 1u);
    EXPECT_EQ(bar->gradient.size(), 2u);
    EXPECT_EQ(scene.Find("/Canvas/FartButton")->GetComponent<FartButton>()->minGasCharge, 3);
    EXPECT_NE(scene.Find("/Canvas/FartButton")->GetComponent<Button>(), nullptr) << "the button it requires";
}

TEST_F(PlayerComponentsTest, TheLoadedSceneEatsFartsAndShowsTheGas) {
    Load(kPlayerScene);
    Scene& scene = world.GetScene();
    auto* player = scene.Find("/Player")->GetComponent<Player>();
    auto* bar = scene.Find("/Canvas/FartBar")->GetComponent<FartBar>();
    auto* button = scene.Find("/Canvas/FartButton")->GetComponent<Button>();
    auto* fartButton = scene.Find("/Canvas/FartButton")->GetComponent<FartButton>();
    // The first frame runs the starts, which hide the range. Without it the check below would see
    // the state as loaded.
    world.Frame();
    EXPECT_FALSE(scene.Find("/Player/Range")->ActiveSelf()) << "the range is hidden when the player starts";

    // Puts the player on the burrito's position; the frames that follow let physics report the
    // overlap and the food be eaten.
    scene.Find("/Player")->GetTransform().SetPosition({5, 0, 0});
    world.RunFrames(3);
    EXPECT_EQ(player->CurrentGasCharge(), 2);
    // Half of the capacity gives half of the fart time: 2 / 4 of 3 seconds is 1.5.
    EXPECT_FLOAT_EQ(player->CurrentFartTime(), 1.5f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FALSE(scene.Find("/Player/Range")->ActiveSelf())
        << "shown at 2 units, then hidden by the bar's half-full threshold as the scene binds it";
    EXPECT_FALSE(button->Interactable()) << "2 units, 3 needed";

    // The pointer event is sent straight to the component, so it is the component itself that has
    // to refuse while the button is not interactable.
    fartButton->OnPointerDown({});
    EXPECT_FALSE(player->IsFarting());
    // The minimum of 3 is kept by the button and not by the player: once enabled by hand, the
    // request goes through and farting starts with only 2 units.
    button->SetInteractable(true);
    fartButton->OnPointerDown({});
    EXPECT_TRUE(player->IsFarting()) << "the start request is bound to Player.StartFart";
    EXPECT_TRUE(scene.Find("/Player/Cloud")->GetComponent<ParticleSystem>()->IsPlaying());
    // No frame passes before the check, so the stop delay of 0.5 does not hold back the end of
    // farting itself.
    fartButton->OnPointerUp({});
    EXPECT_FALSE(player->IsFarting());
}

TEST_F(PlayerComponentsTest, ABadTableRowNamesTheFieldAndWhatThereIs) {
    struct Case { const char* component; const char* expected; };
    // Each row breaks one rule: a field the table does not have, a fraction for a whole number, a
    // bare number in place of a record, text for a number, a binding to an object that does not
    // exist, and a field that belongs to another table. The expected text is only a part of the
    // message.
    const Case kCases[] = {
        {R"({"type": "Fart", "fartLevels": [{"level": 1, "speed": 2}]})", "unknown field \"speed\" of a fart level"},
        {R"({"type": "Fart", "fartLevels": [{"level": 1.5}]})", "whole number"},
        {R"({"type": "Fart", "fartLevels": [3]})", "level, minStartSpeed, maxStartSpeed"},
        {R"({"type": "FartRangeController", "ranges": [{"level": 1, "radius": "far"}]})", "a number"},
        {R"({"type": "FartBar", "fartEvents": [{"value": 0.5, "onAchieve": [{"target": "/Nobody", "call": "Player.StartFart"}]}]})",
         "Nobody"},
        {R"({"type": "FartBar", "growEvents": [{"level": 0.5}]})", "fields: value, onAchieve"},
    };
    for (const Case& c : kCases) {
        std::string message =
            LoadError(std::string(R"({"objects": [{"name": "Bad", "components": [)") + c.component + "]}]}");
        EXPECT_NE(message.find("Player.json:1:"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}
