/*
 * Lays out rows of items in a 1000 x 200 bar and compares their screen rectangles with positions
 * worked out by hand. Each test makes the bar, sets the group's switches, calls Layout() and only
 * then reads the results. Switches a test leaves alone keep the group's defaults, so the expected
 * numbers rest on those too. Screen y grows upwards, so the top of the bar is its larger y, 1060.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "tests/engine/ui/UiTestWorld.h"

#include <vector>

using namespace engine;
using ui_test::ExpectRect;
using ui_test::UiWorld;

namespace {

// A 1000 x 200 bar centred on the screen (x 40..1040, y 860..1060) with `count` 100 x 80 items.
struct BarWorld : UiWorld {
    // Every item is anchored to the bar's middle, so without the group they would all lie on top
    // of each other there. The pointers in items follow creation order, which is also the order
    // along the row.
    explicit BarWorld(int count) {
        bar = &Element("Bar", {0.5f, 0.5f}, {0, 0}, {1000, 200});
        group = &bar->AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < count; ++i)
            items.push_back(Element("Item" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {100, 80}, bar)
                                .GetComponent<RectTransform>());
    }
    Rect ItemRect(int i) { return items[static_cast<size_t>(i)]->ScreenRect(); }
    SceneObject* bar;
    HorizontalLayoutGroup* group;
    std::vector<RectTransform*> items;
};

}  // namespace

TEST(HorizontalLayoutGroupTest, CompactRowKeepsItemSizesWithSpacingAndPadding) {
    BarWorld w(3);
    w.group->childControlWidth = false;
    w.group->childControlHeight = false;
    w.group->childForceExpandWidth = false;
    w.group->childForceExpandHeight = false;
    w.group->spacing = 10;
    w.group->padding = {20, 0, 30, 0};
    w.Layout();
    // The left padding of 20 starts the row at x 60, and each step is 100 of width plus 10 of
    // spacing, so item 2 is at 280. The top padding of 30 puts the lower edge at 950.
    for (int i = 0; i < 3; ++i)
        ExpectRect(w.ItemRect(i), 40 + 20 + i * 110.0f, 1060 - 30 - 80, 100, 80, "item " + std::to_string(i));
}

TEST(HorizontalLayoutGroupTest, ForceExpandWithoutControlSpreadsItemsOut) {
    BarWorld w(2);
    w.group->childControlHeight = false;
    w.group->childForceExpandHeight = false;
    w.Layout();
    // 800 spare units split between two cells of 500; each item sits at its cell's left.
    ExpectRect(w.ItemRect(0), 40, 980, 100, 80, "first");
    ExpectRect(w.ItemRect(1), 540, 980, 100, 80, "second");
}

TEST(HorizontalLayoutGroupTest, ControlledSizesShareTheRowAndCountScale) {
    struct Case {
        int count;
        float scale;
        float itemWidth;  // before scale
    };
    // The bar's 1000 units are shared by scaled width: ten items get 100 each on screen, which at
    // scale 0.5 means 200 before scale.
    constexpr Case kCases[] = {{4, 1.0f, 250}, {20, 1.0f, 50}, {10, 0.5f, 200}};
    for (const Case& c : kCases) {
        BarWorld w(c.count);
        w.group->childControlWidth = true;
        w.group->childControlHeight = true;
        w.group->childForceExpandWidth = true;
        w.group->childScaleWidth = true;
        w.group->childScaleHeight = true;
        for (RectTransform* rt : w.items) rt->Object().GetTransform().SetLocalScale({c.scale, c.scale, 1});
        w.Layout();
        const std::string what = std::to_string(c.count) + " items at scale " + std::to_string(c.scale);
        EXPECT_NEAR(w.items[0]->Size().x, c.itemWidth, 0.01f) << what;
        // Expected to be 200 at scale 0.5 as well: unlike the width, the height is not divided by
        // the scale.
        EXPECT_NEAR(w.items[0]->Size().y, 200, 0.01f) << what << ": the height is the bar's";
        const Rect last = w.ItemRect(c.count - 1);
        EXPECT_NEAR(last.XMax(), 1040, 0.01f) << what << ": the row ends at the bar's right edge";
        EXPECT_NEAR(w.ItemRect(0).x, 40, 0.01f) << what;
    }
}

TEST(HorizontalLayoutGroupTest, AlignmentPlacesAShortRow) {
    BarWorld w(2);
    w.group->childForceExpandWidth = false;
    w.group->childForceExpandHeight = false;
    w.group->childAlignment = TextAnchor::MiddleCenter;
    w.Layout();
    // The row is 200 wide, leaving 800 spare, half of it on the left: 40 + 400. Vertically (200 -
    // 80) / 2 = 60 above 860 gives 920.
    ExpectRect(w.ItemRect(0), 440, 920, 100, 80, "first");
    ExpectRect(w.ItemRect(1), 540, 920, 100, 80, "second");
}

TEST(HorizontalLayoutGroupTest, LeftOutChildrenKeepTheirAnchors) {
    BarWorld w(2);
    w.group->childForceExpandWidth = false;
    w.items[0]->Object().AddComponent<LayoutElement>().ignoreLayout = true;
    w.items[1]->Object().SetActive(false);
    SceneObject& third = w.Element("Third", {0.5f, 0.5f}, {0, 0}, {100, 80}, w.bar);
    w.Layout();
    ExpectRect(w.ItemRect(0), 490, 920, 100, 80, "ignored: centred by its own anchors");
    // Neither the ignored nor the inactive child takes up room; one slot kept for either would
    // push this item to x 140.
    ExpectRect(third.GetComponent<RectTransform>()->ScreenRect(), 40, 980, 100, 80, "first laid-out child");
}
