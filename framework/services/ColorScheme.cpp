/*
 * Loads a colour scheme from JSON: the keys are checked first, then the colours present are read
 * over the defaults.
 */
#include "framework/services/ColorScheme.h"

#include "framework/services/ContentRecord.h"

void engine::FieldCodec<Brindle::ColorScheme>::Load(Brindle::ColorScheme& out, const nlohmann::json& j,
                                                    LoadContext& ctx, const std::string& p) {
    Brindle::CheckContentRecord(j, p, "a colour scheme", {"primary", "secundary"});
    // Without this reset, a colour left out would keep whatever out held before.
    out = Brindle::ColorScheme{};
    if (auto it = j.find("primary"); it != j.end()) FieldCodec<Color>::Load(out.primary, *it, ctx, p + "/primary");
    if (auto it = j.find("secundary"); it != j.end())
        FieldCodec<Color>::Load(out.secundary, *it, ctx, p + "/secundary");
}
