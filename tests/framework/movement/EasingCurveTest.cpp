/*
 * Tests an easing curve in two ways: evaluated from keys set in code, and loaded from JSON through
 * its field codec. Loading is strict about the shape and order of the keys, and the errors are
 * checked for the place they point to.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/LoadContext.h"
#include "framework/movement/EasingCurve.h"

using Brindle::EasingCurve;
using engine::FieldCodec;

TEST(EasingCurve, JoinsItsKeysWithStraightLinesAndHoldsTheEnds) {
    EasingCurve curve;
    curve.keys = {{0, 0.2f}, {0.5f, 0.8f}, {1, 1}};
    struct Case {
        float time, value;
    };
    // 0.25 lies halfway between the first two keys, giving (0.2 + 0.8) / 2 = 0.5, and 0.75 gives
    // (0.8 + 1) / 2 = 0.9. The times -1 and 3 fall outside and take the nearest end value.
    const Case kCases[] = {{-1, 0.2f}, {0, 0.2f}, {0.25f, 0.5f}, {0.5f, 0.8f}, {0.75f, 0.9f}, {1, 1}, {3, 1}};
    for (const Case& c : kCases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;

    EXPECT_FLOAT_EQ(EasingCurve{}.Evaluate(0.3f), 0.3f) << "the default is the straight line";
    // A curve without keys evaluates to 0. Content cannot produce one, as an empty array is
    // rejected below.
    curve.keys.clear();
    EXPECT_EQ(curve.Evaluate(0.5f), 0);
}

TEST(EasingCurve, ContentGivesKeysAsPairsWithIncreasingTimes) {
    engine::LoadContext ctx;
    EasingCurve curve;
    FieldCodec<EasingCurve>::Load(curve, nlohmann::json::parse("[[0, 0.5], [1, 1]]"), ctx, "/curve");
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.75f);

    struct Bad {
        const char* json;
        const char* pointer;
        const char* says;
    };
    // For times out of order the pointer names the later key of the pair, and equal times are
    // refused too.
    const Bad kBad[] = {
        {"[]", "/curve", "at least one"},
        {"[[0, 0], [0, 1]]", "/curve/1", "must increase"},
        {"[[0.5, 0], [0.2, 1]]", "/curve/1", "must increase"},
        {"[[0, 0, 1]]", "/curve/0", "[time, value]"},
        {"\"OutQuad\"", "/curve", "[time, value]"},
    };
    for (const Bad& b : kBad) {
        EasingCurve kept;
        try {
            FieldCodec<EasingCurve>::Load(kept, nlohmann::json::parse(b.json), ctx, "/curve");
            ADD_FAILURE() << b.json << " loaded";
        } catch (const engine::FieldError& e) {
            EXPECT_EQ(e.Pointer(), b.pointer) << b.json;
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << b.json << ": " << e.what();
        }
        // The default line has two keys, so a rejected load must not have cleared or extended
        // them.
        EXPECT_EQ(kept.keys.size(), 2u) << "a failed load leaves the curve as it was";
    }
}
