// The look and touch helpers as a scene file describes them, with their operations bound to
// scene events.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/GameStateManager.h"
#include "framework/services/ColorThemeManager.h"
#include "framework/services/OnTouchAction.h"
#include "framework/services/TextureOffsetMoving.h"
#include "framework/services/UICursor.h"
#include "tests/support/SceneFlowFixture.h"

using namespace engine;
using namespace Brindle;

namespace {

// With a single scheme listed, the expected colours are known in advance. Theme and Road name the
// same Floor material, which lets the test check sharing, and the OnPlay and Button objects reach
// the trail purely through calls bound by path and name.
const char* kScene = R"({"objects": [
  {"name": "GameState", "components": [{"type": "GameStateManager"}]},
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
  {"name": "Theme", "components": [{"type": "ColorThemeManager", "camera": "/Camera",
    "primaries": ["materials/Wall"], "secundaries": ["materials/Floor"],
    "schemes": [{"primary": "#ff0000", "secundary": [0, 1, 0]}], "testScheme": 3,
    "enableFog": true, "fogDensity": 0.02}]},
  {"name": "Line", "components": [{"type": "LineRenderer"}]},
  {"name": "Outline", "components": [{"type": "LineRenderer", "startWidth": 0.3}]},
  {"name": "Trail", "components": [{"type": "OutlinedLine", "line": "/Line", "outline": "/Outline"}]},
  {"name": "OnPlay", "components": [{"type": "ChangeGameStateListener", "target": "PLAYING", "onGameState": [
    {"target": "/Trail", "call": "OutlinedLine.SetPosition", "args": [0, [1, 2, 3]]},
    {"target": "/Trail", "call": "OutlinedLine.SetPosition", "args": [1, [4, 5, 6]]}]}]},
  {"name": "Road", "components": [
    {"type": "TextureOffsetMoving", "material": "materials/Floor", "velocity": 0.25, "offset": [0.5, 0]}]},
  {"name": "Button", "position": [0, 0, 10], "components": [{"type": "BoxCollider"},
    {"type": "OnTouchAction", "action": [{"target": "/Trail", "call": "OutlinedLine.Reset"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Marker", "active": false, "components": [{"type": "RectTransform"}]}]},
  {"name": "Cursor", "components": [{"type": "UICursor", "cursor": "/Canvas/Marker"}]}
]})";

// Adds input, physics and UI to the scene fixture's runtime, since the tap on the button and the
// cursor marker depend on them.
class VisualContent : public testing_support::SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        ColorThemeManager::SetRunningInEditor(false);  // a player's game
        // Input state is global, so a pointer left down by an earlier test would otherwise count
        // as held here.
        Input::Reset();
        runtime.AddSystem(&input);
        runtime.AddSystem(&physics);
        runtime.AddSystem(&ui);
    }
    // The fixed file name is what the error check below looks for in the message.
    void Load(const std::string& text) { LoadText(text, "visual.json"); }
    // The path must lead to an object with a line renderer, as neither lookup is checked. The
    // points are returned as a copy, so a later reset does not alter a list already taken.
    std::vector<Vec3> Points(const std::string& path) {
        return ActiveScene().Find(path)->GetComponent<LineRenderer>()->positions;
    }

    InputSystem input;
    PhysicsSystem physics;
    UiSystem ui;
};

}  // namespace

TEST_F(VisualContent, ASceneFileSetsEveryFieldAndBindsTheOperations) {
    Load(kScene);
    Frame();
    auto& theme = *Find<ColorThemeManager>();
    EXPECT_EQ(theme.testScheme, -1) << "a player's game ignores the forced scheme";
    EXPECT_EQ(theme.CurrentColorScheme().secundary, (Color{0, 1, 0, 1}));
    // The scene text gave the camera black; red is the scheme's primary, so the theme has painted
    // over the camera's own setting.
    EXPECT_EQ(Find<Camera>()->BackgroundColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(theme.primaries.front()->BaseColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(theme.secundaries.front()->BaseColor(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.02f);

    auto& road = *Find<TextureOffsetMoving>();
    EXPECT_EQ(road.material, theme.secundaries.front()) << "one shared material asset";
    // Together with the first frame this makes sixty, or one second: the offset starts at 0.5 and
    // gains 0.25 × 1, giving 0.75.
    Frame(59);
    EXPECT_NEAR(road.material->GetTextureOffset("_MainTex").x, 0.75f, 1e-4f);

    // Entering PLAYING fires the two bound calls, which set points 0 and 1. The lines had no
    // points in the scene text, so setting a position also has to make room for it.
    Find<GameStateManager>()->SetState(GameState::PLAYING);
    EXPECT_EQ(Points("/Line"), (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(Points("/Outline"), Points("/Line"));

    // The scene text names no camera for the touch action, so it must have found this one by
    // itself.
    EXPECT_EQ(Find<OnTouchAction>()->mainCamera, Find<Camera>());
    // Pushes the object positions into physics first, so that the tap is tested against the button
    // where it now stands.
    Physics::SyncTransforms();
    // The tap has to land on the button's box, ten units along z. The same press also wakes the
    // cursor marker, so one frame shows both effects.
    Input::SimulatePointer(true, {270, 480});
    Frame();
    EXPECT_TRUE(Points("/Line").empty()) << "the tap on the button reset the trail";
    EXPECT_TRUE(Points("/Outline").empty());
    EXPECT_TRUE(ActiveScene().Find("/Canvas/Marker")->ActiveSelf()) << "the marker shows under the finger";
    // Lifting at the same point leaves only the release itself to hide the marker.
    Input::SimulatePointer(false, {270, 480});
    Frame();
    EXPECT_FALSE(ActiveScene().Find("/Canvas/Marker")->ActiveSelf());
}

TEST_F(VisualContent, AMisspelledSchemeColourStopsTheLoadNamingIt) {
    try {
        // The scene format spells the field "secundary", so the usual spelling is an unknown key
        // here. Accepting it silently would leave the scheme without its second colour.
        Load(R"({"objects": [{"name": "Theme", "components": [
          {"type": "ColorThemeManager", "schemes": [{"primary": "#ff0000", "secondary": "#00ff00"}]}]}]})");
        // Ends the test at once if the load succeeds, since there would be no message to examine.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string message = e.what();
        // The component sits on the second line of the text, so the error must carry that line
        // number and not just the file name.
        EXPECT_NE(message.find("visual.json:2:"), std::string::npos) << message;
        EXPECT_NE(message.find("\"secondary\""), std::string::npos) << message;
        EXPECT_NE(message.find("secundary"), std::string::npos) << "names the field there is: " << message;
    }
}
