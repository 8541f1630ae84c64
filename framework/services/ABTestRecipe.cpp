/*
 * Looks tuning values up by a linear search and loads each entry from JSON, checking its keys
 * before reading them.
 */
#include "framework/services/ABTestRecipe.h"

#include "framework/services/ContentRecord.h"

namespace Brindle {

bool ABTestRecipe::TryGetValue(const std::string& key, float& value) const {
    for (const ABValue& v : values) {
        if (v.name == key) {
            value = v.value;
            return true;
        }
    }
    // Overwrites whatever default the caller had placed in value, so a fallback must be applied
    // after the call.
    value = 0;
    return false;
}

}  // namespace Brindle

void engine::FieldCodec<Brindle::ABTestRecipe::ABValue>::Load(Brindle::ABTestRecipe::ABValue& out,
                                                               const nlohmann::json& j, LoadContext& ctx,
                                                               const std::string& p) {
    Brindle::CheckContentRecord(j, p, "an A/B value", {"name", "value"});
    // Clears earlier contents, so a key left out yields an empty name or 0.
    out = Brindle::ABTestRecipe::ABValue{};
    if (auto it = j.find("name"); it != j.end()) FieldCodec<std::string>::Load(out.name, *it, ctx, p + "/name");
    if (auto it = j.find("value"); it != j.end()) FieldCodec<float>::Load(out.value, *it, ctx, p + "/value");
}
