/*
 * Checks where rectangles land on screen, in pixels with y counted up from the bottom, for given
 * anchors, pivots, sizes and scales. Each test builds elements under a canvas, calls Layout() and
 * compares the screen rectangles with hand-worked numbers. Canvas units become pixels through the
 * canvas scale, which follows the screen size, and a parent's own scale multiplies on top of that.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using ui_test::ExpectRect;
using ui_test::UiWorld;

TEST(RectTransformTest, AnchorsScaleWithTheScreen) {
    struct Case {
        int width, height;
        Rect topBar, corner, centre;
    };
    // Reference 1080 x 1920, matching halfway: the 540 x 960 phone is scale 0.5; the 1080 x 2400
    // phone is scale 1.118 (taller, same width), so the bar still spans it edge to edge.
    const Case kCases[] = {
        {1080, 1920, {20, 1720, 1040, 180}, {1080 - 40 - 200, 40, 200, 200}, {490, 910, 100, 100}},
        {540, 960, {10, 860, 520, 90}, {540 - 20 - 100, 20, 100, 100}, {245, 455, 50, 50}},
    };
    for (const Case& c : kCases) {
        UiWorld w(c.width, c.height);
        // A bar across the top, 20 units in from each side, 180 tall, 20 below the top edge.
        SceneObject& bar = w.world.Create("Bar", &w.canvasObject->GetTransform());
        auto& b = bar.AddComponent<RectTransform>();
        b.SetAnchors({0, 1}, {1, 1});
        b.pivot = {0.5f, 1};
        b.anchoredPosition = {0, -20};
        // The size is added to the span between the anchors. Across the width that gives 1080 - 40
        // = 1040 units; the anchors share one height, so 180 is the full height.
        b.sizeDelta = {-40, 180};
        // A button in the bottom-right corner, 40 units in.
        SceneObject& corner = w.Element("Corner", {1, 0}, {-40, 40}, {200, 200});
        SceneObject& centre = w.Element("Centre", {0.5f, 0.5f}, {0, 0}, {100, 100});
        w.Layout();
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(b.ScreenRect(), c.topBar.x, c.topBar.y, c.topBar.width, c.topBar.height, size + " top bar");
        ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(), c.corner.x, c.corner.y, c.corner.width,
                   c.corner.height, size + " corner");
        ExpectRect(centre.GetComponent<RectTransform>()->ScreenRect(), c.centre.x, c.centre.y, c.centre.width,
                   c.centre.height, size + " centre");
    }
}

TEST(RectTransformTest, TallerScreenKeepsCornersAndStretchesBetweenThem) {
    UiWorld w(1080, 2400);
    // The halfway scale is a geometric mean, about 1.118. Insets and sizes are multiplied by it
    // but the screen edges are not, so the 10-unit inset is about 11.18 pixels and the stretched
    // width 1080 - 22.36.
    const float k = std::sqrt(2400.0f / 1920.0f);  // halfway between width (1) and height (1.25)
    SceneObject& full = w.world.Create("Full", &w.canvasObject->GetTransform());
    full.AddComponent<RectTransform>().Stretch(10);
    SceneObject& top = w.Element("Top", {0.5f, 1}, {0, 0}, {100, 100});
    w.Layout();
    ExpectRect(full.GetComponent<RectTransform>()->ScreenRect(), 10 * k, 10 * k, 1080 - 20 * k, 2400 - 20 * k, "inset");
    ExpectRect(top.GetComponent<RectTransform>()->ScreenRect(), 540 - 50 * k, 2400 - 100 * k, 100 * k, 100 * k,
               "top centre");
}

TEST(RectTransformTest, TransformScaleScalesTheSubtreeAboutThePivot) {
    UiWorld w;
    SceneObject& parent = w.Element("Parent", {0.5f, 0.5f}, {0, 0}, {200, 200});
    parent.GetComponent<RectTransform>()->pivot = {0, 0};
    SceneObject& child = w.Element("Child", {1, 1}, {0, 0}, {50, 50}, &parent);
    parent.GetTransform().SetLocalScale({2, 0.5f, 1});
    w.Layout();
    // The pivot (bottom-left) stays at (540, 960).
    ExpectRect(parent.GetComponent<RectTransform>()->ScreenRect(), 540, 960, 400, 100, "parent");
    // The child hangs by its top-right corner from the parent's, at (940, 1060). It inherits the
    // parent's scale, so its 50 x 50 units cover 100 x 25 pixels and it starts at (840, 1035).
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), 540 + 400 - 100, 960 + 100 - 25, 100, 25, "child");
    EXPECT_EQ(child.GetComponent<RectTransform>()->PixelScale(), Vec2(2, 0.5f));
}

TEST(RectTransformTest, ScreenPositionPutsThePivotUnderAPoint) {
    UiWorld w(540, 960);
    SceneObject& marker = w.Element("Marker", {0, 0}, {0, 0}, {60, 60});
    auto* rt = marker.GetComponent<RectTransform>();
    // With the pivot in the middle, the point given to SetScreenPosition() becomes the centre of
    // the rectangle instead of a corner.
    rt->pivot = {0.5f, 0.5f};
    w.Layout();
    rt->SetScreenPosition({100, 200});
    // The new position reads back before the next Layout(); the rectangle is compared after it.
    EXPECT_NEAR(rt->ScreenPosition().x, 100, 1e-3f);
    w.Layout();
    ExpectRect(rt->ScreenRect(), 100 - 15, 200 - 15, 30, 30, "centred on the point at scale 0.5");
    // Local coordinates are measured from the pivot, now at (100, 200), and divided by the scale:
    // (110 - 100) / 0.5 = 20.
    const Vec2 local = rt->ScreenToLocal({110, 200});
    EXPECT_NEAR(local.x, 20, 1e-3f) << "10 pixels are 20 canvas units";
}
