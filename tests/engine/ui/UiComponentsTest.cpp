/*
 * Loads interface scenes from JSON text and checks the components that come out, or the error when
 * a value is bad. Both tests register the component types first, build a UiWorld and pass their
 * text to Load, which fills the world's scene in one batch. The good scene is then looked up by
 * object path and finally clicked, so references, enum names, ranges and event calls are tested
 * together.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;

namespace {

// The file name is only a label for error messages; the text comes from the caller. A ContentError
// passes straight through and skips EndBatch, so a world whose load threw is not used again.
void Load(ui_test::UiWorld& w, const std::string& text) {
    Scene& scene = w.world.GetScene();
    scene.BeginBatch();
    SceneFile::LoadSceneText(text, "content/scenes/Hud.json", scene);
    scene.EndBatch();
}

}  // namespace

TEST(UiComponentsTest, AHudComesFromContent) {
    RegisterUiComponents(ComponentRegistry::Instance());
    ui_test::UiWorld w;
    // The Slider names /Hud/Bar/Fill before that child appears in the text, so references have to
    // resolve whatever the order of objects. Title and Go list no RectTransform, and the Button's
    // call names a component type, a method and its arguments.
    Load(w, R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas", "matchWidthOrHeight": 0}], "children": [
      {"name": "Bar", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 40]},
         {"type": "Image", "color": "#202830", "cornerRadius": 20},
         {"type": "Slider", "fillRect": "/Hud/Bar/Fill", "minValue": 0, "maxValue": 5, "wholeNumbers": true,
          "value": 9, "interactable": false}],
       "children": [{"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "sprite": "sprites/builtin/shade", "imageType": "Filled", "fillMethod": "Radial360",
          "fillAmount": 0.5}]}]},
      {"name": "Row", "components": [
         {"type": "HorizontalLayoutGroup", "padding": [4, 4, 2, 2], "spacing": 6, "childAlignment": "MiddleCenter"}]},
      {"name": "Title", "components": [
         {"type": "Text", "text": "Level 1", "fontStyle": "Bold", "alignment": "UpperCenter", "fontSize": 64}]},
      {"name": "Go", "components": [
         {"type": "Image"},
         {"type": "Button", "onClick": [{"target": "/Hud/Bar", "call": "Slider.SetValue", "args": [2]}]}]},
      {"name": "Stick", "components": [{"type": "Joystick", "background": "/Hud/Go", "deadZone": 0.2}]}]}]})");

    Scene& scene = w.world.GetScene();
    auto* slider = scene.Find("/Hud/Bar")->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    // 9 is cut to the maximum from the file, 5. Held against the default 0..1 range first, it
    // would have ended as 1.
    EXPECT_FLOAT_EQ(slider->Value(), 5) << "a value past the maximum is brought into range";
    EXPECT_FALSE(slider->Interactable());
    EXPECT_EQ(slider->fillRect, scene.Find("/Hud/Bar/Fill")->GetComponent<RectTransform>());
    auto* fill = scene.Find("/Hud/Bar/Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->imageType, ImageType::Filled);
    EXPECT_EQ(fill->fillMethod, FillMethod::Radial360);
    // Both sides are the one cached texture, so comparing addresses is enough.
    EXPECT_EQ(fill->sprite->GetTexture(), SpriteShapes::Make("shade").get());
    auto* row = scene.Find("/Hud/Row")->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->padding, (RectOffset{4, 4, 2, 2}));
    EXPECT_EQ(row->childAlignment, TextAnchor::MiddleCenter);
    auto* title = scene.Find("/Hud/Title")->GetComponent<Text>();
    EXPECT_EQ(title->fontStyle, FontStyle::Bold);
    EXPECT_EQ(title->alignment, TextAnchor::UpperCenter);
    EXPECT_NE(scene.Find("/Hud/Title")->GetComponent<RectTransform>(), nullptr) << "added for the graphic";
    EXPECT_FLOAT_EQ(scene.Find("/Hud/Stick")->GetComponent<Joystick>()->deadZone, 0.2f);

    // Click runs the call from the file, Slider.SetValue with 2. The slider is not interactable,
    // which stops the pointer but not a call from code.
    scene.Find("/Hud/Go")->GetComponent<Button>()->Click();
    EXPECT_FLOAT_EQ(slider->Value(), 2);
}

TEST(UiComponentsTest, BadValuesNameTheFileAndField) {
    RegisterUiComponents(ComponentRegistry::Instance());
    // Holds the JSON of one component and a piece of text the error has to contain, such as the
    // expected layout or the names an enum accepts.
    struct Case {
        const char* components;
        const char* inMessage;
    };
    const Case kCases[] = {
        {R"({"type": "HorizontalLayoutGroup", "padding": [1, 2]})", "[left, right, top, bottom]"},
        {R"({"type": "Image", "imageType": "Sliced"})", "\"Simple\" \"Filled\""},
        {R"({"type": "Image", "sprite": "sprites/builtin/blob"})", "unknown sprite shape \"blob\""},
        {R"({"type": "Text", "alignment": "Middle"})", "\"MiddleCenter\""},
    };
    for (const Case& c : kCases) {
        // A new world for each case, so nothing from a load that stopped halfway is carried over.
        ui_test::UiWorld w;
        try {
            Load(w, std::string(R"({"objects": [{"name": "X", "components": [)") + c.components + "]}]}");
            ADD_FAILURE() << c.components << " loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("content/scenes/Hud.json:1:"), std::string::npos) << what;
            EXPECT_NE(what.find(c.inMessage), std::string::npos) << what;
        }
    }
}
