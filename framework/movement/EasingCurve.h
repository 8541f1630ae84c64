#pragma once
// A designer-drawn curve over 0..1: keys (time, value) in increasing time, joined by straight
// lines; before the first key it holds the first value, after the last the last value. The
// default is the straight line from (0, 0) to (1, 1).
//
// In content a curve is a list of [time, value] pairs with strictly increasing times:
//   "accelerationCurve": [[0, 0.2], [0.5, 0.8], [1, 1]]

#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/math/Vector.h"

namespace Brindle {

struct EasingCurve {
    std::vector<engine::Vec2> keys{{0, 0}, {1, 1}};

    // 0 for a curve without keys.
    float Evaluate(float time) const;
};

}  // namespace Brindle

template <>
struct engine::FieldCodec<Brindle::EasingCurve> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "curve [[time, value], ...]"; }
    static void Load(Brindle::EasingCurve& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};
