#include "framework/core/FloatRange.h"

#include <cmath>
#include <limits>
#include <random>

namespace Brindle {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float FloatRange::GetRandom() const {
    float high = max + 0.1f;
    if (high <= min) return min;
    // The distribution excludes its upper bound; one step past it brings `high` in.
    std::uniform_real_distribution<float> pick(min, std::nextafter(high, std::numeric_limits<float>::infinity()));
    float v = pick(Generator());
    return v > high ? high : v;
}

}  // namespace Brindle
