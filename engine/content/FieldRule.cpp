/*
 * Tests a number against a lower bound and an optional upper one, and words those bounds for error
 * messages.
 */
#include "engine/content/FieldRule.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// %g drops trailing zeros, so a message says "0.5", not "0.500000".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

bool FieldRule::Holds(double value) const {
    // NaN holds to no rule.
    if (!(minIncluded_ ? value >= min_ : value > min_)) return false;
    return !hasMax_ || value <= max_;
}

std::string FieldRule::Describe() const {
    if (hasMax_) return "from " + Number(min_) + " to " + Number(max_);
    return minIncluded_ ? "of at least " + Number(min_) : "above " + Number(min_);
}

FieldRule AtLeast(double min) {
    FieldRule r;
    r.min_ = min;
    return r;
}

FieldRule Above(double min) {
    FieldRule r;
    r.min_ = min;
    r.minIncluded_ = false;
    return r;
}

// minIncluded_ stays true, so both ends pass: Between(0, 1) accepts 0 and 1.
FieldRule Between(double min, double max) {
    FieldRule r;
    r.min_ = min;
    r.max_ = max;
    r.hasMax_ = true;
    return r;
}

}  // namespace engine
