/*
 * Puts a slider and a fever view on one object, with the fill image on a child, and checks how the
 * value drives range, visibility and colour. The first frame, run in SetUp, makes the view
 * remember the fill colour, empty the slider and hide its own object. From then on SetValue shows
 * or hides that object, and the special mode swaps only the colour.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/views/FeverBarView.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::FeverBarView;
using testing_support::TestWorld;

namespace {

constexpr Color kFill{0.2f, 0.6f, 1, 1};
constexpr Color kFever{1, 0.3f, 0, 1};

class FeverBar : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& o = world.Create("Fever");
        slider = &o.AddComponent<Slider>();
        slider->SetMaxValue(5);
        slider->SetValue(3);
        SceneObject& fill = world.Create("Fill", &o.GetTransform());
        image = &fill.AddComponent<Image>();
        image->color = kFill;
        view = &o.AddComponent<FeverBarView>();
        // The view's fields are filled before the first frame, because that is when it reads the
        // colour and resets the slider.
        view->bar = slider;
        view->barImage = image;
        view->specialModeColor = kFever;
        world.Frame();
    }

    TestWorld world;
    Slider* slider = nullptr;
    Image* image = nullptr;
    FeverBarView* view = nullptr;
};

}  // namespace

TEST_F(FeverBar, StartsHiddenAndEmpty) {
    EXPECT_FALSE(view->Object().ActiveSelf());
    EXPECT_EQ(slider->MaxValue(), 1);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(view->orignalColor, kFill);
}

TEST_F(FeverBar, ShowsOnlyWhileItHoldsAValue) {
    struct Case {
        float value, shown;
        bool visible;
    };
    // The cases run on one view in this order, so it also has to come back after being hidden. 2
    // is cut to 1, while -1 becomes 0 and hides the bar.
    const Case kCases[] = {{0.01f, 0.01f, true}, {0, 0, false}, {2, 1, true}, {0.5f, 0.5f, true}, {-1, 0, false}};
    for (const Case& c : kCases) {
        view->SetValue(c.value);
        EXPECT_FLOAT_EQ(slider->Value(), c.shown) << c.value;
        EXPECT_EQ(view->Object().ActiveSelf(), c.visible) << c.value;
    }
}

TEST_F(FeverBar, SpecialModePaintsTheFillUntilSwitchedOff) {
    view->SetValue(0.7f);
    view->ActiveSpecialMode();
    EXPECT_EQ(image->color, kFever);
    // The second call finds the fill already in the fever colour. The remembered colour must not
    // be taken again here, or switching off would restore kFever.
    view->ActiveSpecialMode();
    view->DeactiveSpecialMode();
    EXPECT_EQ(image->color, kFill);
}
