// The runner views as a scene file describes them: a distance bar, a fever bar driven by
// bound calls, and gates that set the multiplier and win.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/core/GameStateManager.h"
#include "framework/services/ScoreManager.h"
#include "framework/views/DistanceProgressBarView.h"
#include "framework/views/FeverBarView.h"
#include "framework/views/Multipler.h"
#include "tests/support/SceneFlowFixture.h"

using namespace engine;
using namespace Brindle;

namespace {

// Runner and Goal start 50 apart along z with the Gate between them, so one walk moves the bar and
// then wins. The Fever view sits on the same object as its bar, so hiding the bar hides the view
// with it.
const char* kScene = R"({"objects": [
  {"name": "GameState", "components": [{"type": "GameStateManager"}]},
  {"name": "Score", "components": [{"type": "ScoreManager"}]},
  {"name": "OnPlay", "components": [{"type": "ChangeGameStateListener", "target": "PLAYING", "onGameState": [
    {"target": "/Canvas/Fever", "call": "FeverBarView.SetValue", "args": [0.4]},
    {"target": "/Canvas/Fever", "call": "FeverBarView.ActiveSpecialMode"},
    {"target": "/Canvas/Distance", "call": "DistanceProgressBarView.Load"}]}]},
  {"name": "Runner", "tag": "Player", "position": [0, 0, -40], "components": [{"type": "BoxCollider"}]},
  {"name": "Goal", "position": [0, 0, 10]},
  {"name": "Gate", "position": [0, 0, 0], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [6, 3, 1]},
    {"type": "TextMesh"},
    {"type": "Multipler", "multipler": 4, "multiplierText": "/Gate", "winOnTouch": true}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Distance", "components": [{"type": "Slider", "maxValue": 10},
      {"type": "DistanceProgressBarView", "slider": "/Canvas/Distance", "followObject": "Runner",
       "targetObject": "Goal", "autoLoad": false}]},
    {"name": "Fever", "components": [{"type": "Slider"},
      {"type": "FeverBarView", "bar": "/Canvas/Fever", "barImage": "/Canvas/Fever/Fill",
       "specialModeColor": "#ff8000"}],
     "children": [{"name": "Fill", "components": [{"type": "Image", "color": "#3366ff"}]}]}]}
]})";

// Loads the shared scene for each test and runs one frame, so the tests begin with the views
// already in their starting state.
class BarContent : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        runtime.AddSystem(&physics);
        LoadText(kScene, "bars.json");
        Frame();
    }
    // Keeps the runner on the z axis. Positions are synchronised before the frame so that physics
    // sees the new place and can report an overlap with the gate.
    void RunnerTo(float z) {
        ActiveScene().Find("/Runner")->GetTransform().SetPosition({0, 0, z});
        Physics::SyncTransforms();
        Frame();
    }

    PhysicsSystem physics;
};

}  // namespace

TEST_F(BarContent, ASceneFileSetsEveryFieldAndTheBarsAndGateWorkTogether) {
    auto& distance = *Find<DistanceProgressBarView>();
    EXPECT_EQ(distance.followObject, "Runner");
    EXPECT_FALSE(distance.isLoaded);
    auto& fever = *Find<FeverBarView>();
    // An empty fever bar is hidden from the start, and here that takes the view's own object with
    // it.
    EXPECT_FALSE(fever.Object().ActiveSelf());
    // The colour comes from the fill image: hex 33 is 51/255 = 0.2 and 66 is 102/255 = 0.4. The
    // view notes it before special mode repaints the image.
    EXPECT_EQ(fever.orignalColor, (Color{0.2f, 0.4f, 1, 1}));
    auto& gate = *Find<StackDraw::Multipler>();
    EXPECT_EQ(gate.multiplierText->Text(), "4x");

    // One state change runs the three bound calls: the fever value shows the bar, special mode
    // recolours its fill, and the distance view loads although its autoLoad is off.
    Find<GameStateManager>()->SetState(GameState::PLAYING);
    EXPECT_TRUE(fever.Object().ActiveSelf());
    EXPECT_FLOAT_EQ(fever.bar->Value(), 0.4f);
    EXPECT_EQ(fever.barImage->color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_TRUE(distance.isLoaded);
    // Measured from the runner's -40 to the goal's 10.
    EXPECT_EQ(distance.distance, 50);

    Find<ScoreManager>()->Add(10);
    // From -40 to -15 is 25 of 50, so the bar reads 0.5. The view writes a fraction even though
    // the slider's maxValue is 10. The gate, one unit deep around 0, is not reached yet.
    RunnerTo(-15);
    EXPECT_FLOAT_EQ(distance.slider->Value(), 0.5f);
    // Moves the runner into the gate's trigger, which hands its multiplier to the score manager
    // and then wins. The bar has covered 40 of 50.
    RunnerTo(0);
    EXPECT_EQ(Find<ScoreManager>()->multipler, 4);
    EXPECT_EQ(Find<GameStateManager>()->GameState(), GameState::WIN);
    EXPECT_FLOAT_EQ(distance.slider->Value(), 0.8f);
}

TEST_F(BarContent, TheFeverBarShowsAndHidesTheBarsObjectWhereverTheViewSits) {
    // Replaces the scene loaded during set-up. View and bar are now siblings, so hiding one no
    // longer hides the other and the test can tell which object is switched.
    LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "View", "components": [{"type": "FeverBarView", "bar": "/Canvas/Bar"}]},
      {"name": "Bar", "components": [{"type": "Slider"}]}]}]})",
             "fever.json");
    Frame();
    auto& fever = *Find<FeverBarView>();
    SceneObject& bar = fever.bar->Object();
    struct Step { float value; bool barShown; };
    // Any value above zero shows the bar, even 2, while zero and below hide it. Shown and hidden
    // alternate, so each step has to switch the object to pass.
    constexpr Step kSteps[] = {{0.01f, true}, {0, false}, {2, true}, {-1, false}};
    for (const Step& step : kSteps) {
        fever.SetValue(step.value);
        EXPECT_EQ(bar.ActiveSelf(), step.barShown) << step.value;
        EXPECT_FALSE(fever.Object().ActiveSelf()) << "the view's own object stays as its start left it";
    }
}
