/*
 * Evaluates a piecewise linear curve and loads one from JSON. The loader enforces the key order
 * that the search and the division in Evaluate rely on.
 */
#include "framework/movement/EasingCurve.h"

#include <algorithm>

namespace Brindle {

float EasingCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time > keys.front().x)) return keys.front().y;  // NaN lands here too
    if (time >= keys.back().x) return keys.back().y;
    // The clamps above leave time strictly between the first and last key, so upper is neither
    // begin nor end and both neighbours exist.
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const engine::Vec2& key) { return t < key.x; });
    const engine::Vec2& b = *upper;
    const engine::Vec2& a = *(upper - 1);
    // Between keys (0, 0.2) and (0.5, 0.8), time 0.25 gives 0.2 + 0.6 * 0.25 / 0.5 = 0.5.
    return a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
}

}  // namespace Brindle

void engine::FieldCodec<Brindle::EasingCurve>::Load(Brindle::EasingCurve& out, const nlohmann::json& j,
                                                    LoadContext&, const std::string& p) {
    const char* expected = "a curve: a list of [time, value] pairs";
    if (!j.is_array()) ThrowExpected(p, expected, j);
    if (j.empty()) throw FieldError(p, "a curve needs at least one [time, value] key");
    std::vector<Vec2> keys(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string at = p + "/" + std::to_string(i);
        LoadFloats(&keys[i].x, 2, 2, j[i], at, "a key [time, value]");
        // Equal times are refused too, since they would make the divisor in Evaluate zero.
        if (i > 0 && !(keys[i].x > keys[i - 1].x))
            throw FieldError(at, "curve key times must increase: " + std::to_string(keys[i].x) + " follows " +
                                     std::to_string(keys[i - 1].x));
    }
    // Assigned only after every key has passed, so a throw leaves out unchanged.
    out.keys = std::move(keys);
}
