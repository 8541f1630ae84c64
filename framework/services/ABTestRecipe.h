#pragma once
// The tuning values of one variant of one A/B test, a stored asset:
//   {"type": "ABTestRecipe", "id": "T1", "variant": "B",
//    "values": [{"name": "speed", "value": 1.5}, ...]}

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"

namespace Brindle {

class ABTestRecipe : public engine::Asset {
public:
    struct ABValue {
        std::string name;
        float value = 0;
    };

    std::string id;
    std::string variant;
    std::vector<ABValue> values;

    const std::string& TestID() const { return id; }
    const std::string& Variant() const { return variant; }
    // The first entry of `values`, in order, whose name equals `key` exactly: its value and true;
    // otherwise 0 and false.
    bool TryGetValue(const std::string& key, float& value) const;
};

}  // namespace Brindle

template <>
struct engine::FieldCodec<Brindle::ABTestRecipe::ABValue> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "A/B value {name, value}"; }
    static void Load(Brindle::ABTestRecipe::ABValue& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p);
};
