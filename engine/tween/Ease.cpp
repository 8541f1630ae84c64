/*
 * Computes each easing curve directly from a formula, keeping no state between calls. EaseValue
 * clamps the progress and returns the two ends exactly, then picks the formula; the three bounce
 * curves share OutBounce, mirrored or halved as needed.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

namespace {

// Scales the overshoot of the back curves: with this value InBack falls to about -0.1 near p =
// 0.42, and OutBack rises to about 1.1 near p = 0.58.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Multiplied by 10 * p, this gives one full swing per 0.3 of progress; kElasticInOut with 20 * p
// gives one per 0.225.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float OutBounce(float p) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) { p -= 1.5f / d; return n * p * p + 0.75f; }
    if (p < 2.5f / d) { p -= 2.25f / d; return n * p * p + 0.9375f; }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

float Cube(float x) { return x * x * x; }

}  // namespace

float EaseValue(Ease ease, float p) {
    p = Clamp01(p);
    // The exponential and elastic curves only approach their ends; pin them.
    if (p == 0.0f || p == 1.0f) return p;
    switch (ease) {
        case Ease::Linear: return p;
        case Ease::InQuad: return p * p;
        case Ease::OutQuad: return 1 - (1 - p) * (1 - p);
        case Ease::InOutQuad: return p < 0.5f ? 2 * p * p : 1 - (2 - 2 * p) * (2 - 2 * p) / 2;
        case Ease::InCubic: return Cube(p);
        case Ease::OutCubic: return 1 - Cube(1 - p);
        // Two half-height cubics meet at 0.5: p = 0.25 gives 0.0625 and p = 0.75 gives 0.9375.
        case Ease::InOutCubic: return p < 0.5f ? 4 * Cube(p) : 1 - Cube(2 - 2 * p) / 2;
        case Ease::InSine: return 1 - std::cos(p * kPi / 2);
        case Ease::OutSine: return std::sin(p * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * p) - 1) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * p - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * p);
        case Ease::InOutExpo:
            return p < 0.5f ? std::pow(2.0f, 20 * p - 10) / 2 : (2 - std::pow(2.0f, -20 * p + 10)) / 2;
        case Ease::InBack: return (kBack + 1) * Cube(p) - kBack * p * p;
        case Ease::OutBack: return 1 + (kBack + 1) * Cube(p - 1) + kBack * (p - 1) * (p - 1);
        case Ease::InOutBack:
            return p < 0.5f ? (4 * p * p * ((kBackInOut + 1) * 2 * p - kBackInOut)) / 2
                            : ((2 * p - 2) * (2 * p - 2) * ((kBackInOut + 1) * (2 * p - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * p - 10) * std::sin((10 * p - 10.75f) * kElastic);
        case Ease::OutElastic: return std::pow(2.0f, -10 * p) * std::sin((10 * p - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return p < 0.5f ? -(std::pow(2.0f, 20 * p - 10) * std::sin((20 * p - 11.125f) * kElasticInOut)) / 2
                            : std::pow(2.0f, -20 * p + 10) * std::sin((20 * p - 11.125f) * kElasticInOut) / 2 + 1;
        case Ease::InBounce: return 1 - OutBounce(1 - p);
        case Ease::OutBounce: return OutBounce(p);
        case Ease::InOutBounce: return p < 0.5f ? (1 - OutBounce(1 - 2 * p)) / 2 : (1 + OutBounce(2 * p - 1)) / 2;
    }
    // Reached only by a value that names no curve, which is treated as linear.
    return p;
}

}  // namespace engine
