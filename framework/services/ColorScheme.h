#pragma once
// One two-colour look for a scene. In content: {"primary": "#2b6cb0", "secundary": [1, 0.8, 0.2]};
// a colour left out stays white.

#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/math/Vector.h"

namespace Brindle {

struct ColorScheme {
    engine::Color primary = engine::Color::White();
    engine::Color secundary = engine::Color::White();
    bool operator==(const ColorScheme&) const = default;
};

}  // namespace Brindle

template <>
struct engine::FieldCodec<Brindle::ColorScheme> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "colour scheme {primary, secundary}"; }
    static void Load(Brindle::ColorScheme& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};
