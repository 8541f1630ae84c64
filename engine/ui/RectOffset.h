#pragma once
// Space kept free inside a rectangle, per side, in canvas units. Content writes it as
// [left, right, top, bottom].

#include "engine/content/FieldCodec.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

template <>
struct FieldCodec<RectOffset> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "RectOffset"; }
    static void Load(RectOffset& out, const nlohmann::json& j, LoadContext&, const std::string& p) {
        LoadFloats(&out.left, 4, 4, j, p, "[left, right, top, bottom]");
    }
};

}  // namespace engine
