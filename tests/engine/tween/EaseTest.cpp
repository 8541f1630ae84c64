/*
 * Checks EaseValue mostly through relations between curves rather than tables of values. The tests
 * cover the end points and clamping, the symmetry that ties the in, out and in-out forms of a
 * family together, a few exact points, and which curves may leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Groups the three forms of one shape, so that the out and in-out curves can be derived from the
// in curve and compared.
struct Family {
    const char* name;
    Ease in, out, inOut;
};

constexpr Family kFamilies[] = {
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

constexpr float kSamples[] = {0.05f, 0.2f, 0.37f, 0.5f, 0.63f, 0.8f, 0.95f};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    // Walks the enum by number, so Linear and InOutBounce must stay its first and last values,
    // with no gaps between them. A curve added behind InOutBounce would not be visited.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, OutIsInPlayedBackwardsAndInOutIsBothAtHalfSpeed) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (float p : kSamples) {
            // For quad at p = 0.2, in(0.8) is 0.64, so out must be 0.36.
            EXPECT_NEAR(EaseValue(f.out, p), 1 - EaseValue(f.in, 1 - p), 2e-5f) << p;
            // For quad, p = 0.2 gives in(0.4) / 2 = 0.08 and p = 0.8 gives 0.5 + out(0.6) / 2 =
            // 0.92.
            float expected = p < 0.5f ? EaseValue(f.in, 2 * p) / 2 : 0.5f + EaseValue(f.out, 2 * p - 1) / 2;
            // Back and elastic in-out use their own overshoot and period, as is common.
            if (f.in != Ease::InElastic && f.in != Ease::InBack) {
                EXPECT_NEAR(EaseValue(f.inOut, p), expected, 2e-5f) << p;
            }
        }
    }
}

TEST(Ease, KnownPoints) {
    struct Case {
        Ease ease;
        float p, value;
    };
    // Expo in at one half is 2 to the power -5, which is 1/32. Bounce out first touches the end
    // value at 1 / 2.75.
    constexpr Case kCases[] = {
        {Ease::Linear, 0.3f, 0.3f},   {Ease::OutQuad, 0.5f, 0.75f},  {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},  {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InExpo, 0.5f, 1.0f / 32}, {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Case& c : kCases) EXPECT_NEAR(EaseValue(c.ease, c.p), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.p;
}

TEST(Ease, BackAndElasticOvershootWhileTheOthersStayInRange) {
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    // Starting at the limits 0 and 1 means that only a value outside the range can move these two.
    float othersMin = 0, othersMax = 1;
    for (int i = 1; i < 200; ++i) {
        float p = i / 200.0f;
        outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, p));
        inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, p));
        outElasticMax = std::max(outElasticMax, EaseValue(Ease::OutElastic, p));
        for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::OutExpo, Ease::InOutBounce}) {
            othersMin = std::min(othersMin, EaseValue(e, p));
            othersMax = std::max(othersMax, EaseValue(e, p));
        }
    }
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_GT(outElasticMax, 1.1f);
    EXPECT_GE(othersMin, 0.0f);
    // The small slack allows for float rounding near the end of a curve.
    EXPECT_LE(othersMax, 1.0f + 1e-6f);
}
