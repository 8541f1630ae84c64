/*
 * Checks the factor from canvas units to screen pixels, both when it follows the screen size and
 * when it is constant.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

using namespace engine;

TEST(CanvasTest, ScaleFollowsTheScreenAgainstTheReferenceResolution) {
    struct Case {
        float match;
        Vec2 screen;
        float scale;
    };
    // Match 0 takes the width ratio, 1 the height ratio. Halfway is a geometric mean: ratios 2 and
    // 0.5 give 1, not 1.25.
    constexpr Case kCases[] = {
        {0.5f, {1080, 1920}, 1.0f},  {0.5f, {540, 960}, 0.5f},   {0.0f, {720, 2400}, 720.0f / 1080},
        {1.0f, {720, 2400}, 1.25f},  {0.5f, {2160, 960}, 1.0f},  // twice as wide, half as tall
    };
    for (const Case& c : kCases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    Canvas fixed;
    fixed.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    fixed.scaleFactor = 2;
    EXPECT_FLOAT_EQ(fixed.ScaleFor({540, 960}), 2.0f);
}
