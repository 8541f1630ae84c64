// Guards, patrols, doors and fans as a scene file describes them, with the capture bound to a
// loss the way the game's levels bind it.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneFile.h"
#include "engine/particles/ParticleForceField.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "framework/core/GameStateManager.h"
#include "game/people/Door.h"
#include "game/people/Fan.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Watcher.h"
#include "game/people/WayPointMover.h"
#include "game/player/DinamicArcMesh.h"
#include "tests/game/people/GuardScene.h"
#include "tests/support/SceneFlowFixture.h"

using namespace engine;
using namespace Brindle;
using namespace Brindle::Puffgrove;

namespace {

// Paths in the text refer to other objects, so names must match. The layer mask 256 is 1 << 8, the
// player layer that SpawnPlayer uses. Being found calls two things, the loss on GameState and the
// stop of the guard's own patrol, and the test checks both.
const char* kScene = R"({"objects": [
  {"name": "GameState", "components": [
    {"type": "GameStateManager"},
    {"type": "ChangeGameStateAction", "state": "GAME_OVER"}]},
  {"name": "Post", "position": [4, 0, 0]},
  {"name": "Guard", "components": [
    {"type": "Watcher", "runSpeed": 5, "range": 8, "rangeTarget": 3, "angle": 90, "angleTarget": 60,
     "layerMask": 256, "dinamicArcMesh": "/Cone", "arcFollowTransform": "/Guard/Eyes",
     "onFound": [{"target": "/GameState", "call": "ChangeGameStateAction.Execute"},
                 {"target": "/Guard", "call": "WayPointMover.Stop"}]},
    {"type": "WayPointMover", "wayPoints": ["/Post"], "speed": 2, "delayBetweenPoints": 1}],
   "children": [{"name": "Eyes", "position": [0, 0.5, 0]}]},
  {"name": "Cone", "components": [{"type": "DinamicArcMesh", "autoInit": false}]},
  {"name": "Area", "components": [{"type": "BoxCollider", "size": [6, 2, 6]}, {"type": "FartDetectionArea"}]},
  {"name": "Label", "components": [{"type": "TextMesh"}]},
  {"name": "Door", "components": [
    {"type": "Door", "minToOpen": 2, "textMesh": "/Label", "fartArea": "/Area"}]},
  {"name": "Wind", "components": [{"type": "ParticleForceField"}, {"type": "Fan", "windForce": 3, "windSystem": "/Wind"}]}
]})";

class GuardContent : public testing_support::PhysicalSceneFlowFixture {
protected:
    void Load(const std::string& text) { LoadText(text, "guards.json"); }
};

}  // namespace

TEST_F(GuardContent, ASceneFileSetsEveryFieldAndACaptureEndsTheLevel) {
    Load(kScene);
    // Components start during this frame. The values read below that are not in the text as such,
    // the arc's radius, the door's label and the field's direction, are only set by then.
    Frame();
    auto& watcher = *Find<Watcher>();
    EXPECT_EQ(watcher.runSpeed, 5);
    EXPECT_EQ(watcher.rangeTarget, 3);
    EXPECT_EQ(watcher.layerMask, 256u);
    ASSERT_NE(watcher.dinamicArcMesh, nullptr);
    // The arc takes its radius from the range of 8, not from rangeTarget, which is 3.
    EXPECT_EQ(watcher.dinamicArcMesh->Radius(), 8);
    EXPECT_EQ(watcher.arcFollowTransform->Object().Name(), "Eyes");
    auto& mover = *Find<WayPointMover>();
    // Shows that the patrol is running, so that finding it inactive at the end can be put down to
    // the capture.
    EXPECT_TRUE(mover.seq.IsActive());
    auto& door = *Find<Door>();
    // Nobody is infected yet, and the door asks for 2.
    EXPECT_EQ(door.textMesh->Text(), "0/2");
    EXPECT_EQ(Find<ParticleForceField>()->directionY, 3);

    // The guard heads for its post along +x; a farting player waits ahead of it.
    Frame(30);
    // Beyond the post at x = 4, but still within the guard's range of 8 and straight ahead of it.
    guard_test::SpawnPlayer(ActiveScene(), {7, 0, 0}).StartFart();
    // The guard searches on every second frame, so three frames are sure to include a search.
    Frame(3);
    EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::GAME_OVER);
    EXPECT_FALSE(mover.seq.IsActive());
}
