/*
 * Drives a Slider through its setters and through simulated presses, then checks its value, its
 * fill rectangle and the notices it sends. SliderWorld puts a 400 x 40 bar in the middle of the
 * 1080 x 1920 screen, so the bar spans x 340 to 740 and y 940 to 980, and the expected numbers
 * rest on that. Rectangles are read only after a frame has laid them out.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestWorld.h"

#include <vector>

using namespace engine;
using ui_test::UiWorld;

namespace {

struct SliderWorld : UiWorld {
    SliderWorld() {
        SceneObject& o = Element("Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
        o.AddComponent<Image>();
        slider = &o.AddComponent<Slider>();
        SceneObject& fillArea = Element("Fill Area", {0.5f, 0.5f}, {0, 0}, {400, 40}, &o);
        SceneObject& fill = Element("Fill", {0, 0}, {0, 0}, {0, 0}, &fillArea);
        fill.AddComponent<Image>();
        fill.GetComponent<RectTransform>()->Stretch();
        slider->fillRect = fill.GetComponent<RectTransform>();
        // The listener holds the address of this world, so the world has to stay where it was
        // built.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    std::vector<float> changes;
};

}  // namespace

TEST(SliderTest, ValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    constexpr Case kCases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},    {0, 1, false, 7, 1},
        {2, 10, true, 4.4f, 4},      {2, 10, true, 4.5f, 4},  {2, 10, true, 5.5f, 6},  // halves to even
        {2, 10, true, 0.2f, 2},      {5, 1, false, 3, 5},                                // an inverted range holds the minimum
    };
    for (const Case& c : kCases) {
        SliderWorld w;
        w.slider->SetMinValue(c.min);
        w.slider->SetMaxValue(c.max);
        w.slider->SetWholeNumbers(c.whole);
        w.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(w.slider->Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST(SliderTest, NarrowingTheRangeMovesTheValueAndTellsListeners) {
    SliderWorld w;
    w.slider->SetMaxValue(10);
    w.slider->SetValue(8);
    // 8 does not fit 0..5 and becomes 5, and listeners hear of it just as they do of a set value.
    w.slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(w.slider->Value(), 5);
    w.slider->SetValue(5);  // unchanged: no notice
    w.slider->SetWholeNumbers(true);
    w.slider->SetValue(2.4f);
    w.slider->SetValueWithoutNotify(4);
    // 8 was set, 5 came from the narrower range and 2 is 2.4 rounded; the repeated 5 and the
    // silent 4 leave no entry.
    EXPECT_EQ(w.changes, (std::vector<float>{8, 5, 2}));
    EXPECT_FLOAT_EQ(w.slider->Value(), 4);
}

TEST(SliderTest, FillFollowsTheValue) {
    SliderWorld w;
    w.slider->SetMaxValue(4);
    w.slider->SetValue(1);
    w.Layout();
    const Rect fill = w.slider->fillRect->ScreenRect();
    ui_test::ExpectRect(fill, 340, 940, 100, 40, "a quarter of the 400-wide track");
    EXPECT_FLOAT_EQ(w.slider->NormalizedValue(), 0.25f);
}

TEST(SliderTest, DraggingSetsTheValueOnlyWhileInteractable) {
    SliderWorld w;
    // 300 of the bar's 400 units from its left end is 0.75 of the default 0..1 range.
    w.Press({340 + 300, 960});
    EXPECT_FLOAT_EQ(w.slider->Value(), 0.75f);
    // x 0 is well left of the bar, but the press began on it, so the slider keeps following the
    // pointer.
    w.Drag({0, 960});
    EXPECT_FLOAT_EQ(w.slider->Value(), 0.0f) << "past the end stops at the minimum";
    w.Release({0, 960});

    w.slider->SetInteractable(false);
    // An interactable slider would go to 0.5 here.
    w.Press({340 + 200, 960});
    EXPECT_FLOAT_EQ(w.slider->Value(), 0.0f);
}
