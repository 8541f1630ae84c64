#pragma once
// The fart's range drawn on the floor: an arc mesh on an object of its own, whose radius
// follows the gas level and which is shown and hidden by switching that whole object.

#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {

class DinamicArcMesh;

class FartRangeController : public engine::Behaviour {
public:
    struct RangeSet {
        int level = 0;
        float radius = 0;  // world units
        bool operator==(const RangeSet&) const = default;
    };

    std::vector<RangeSet> ranges;
    DinamicArcMesh* dinamicArcMesh = nullptr;

    void Show();
    void Hide();
    // The radius of the first row, in table order, for `level`; no row leaves it as it was.
    // A dynamic cone shows the change after the next frame.
    void SetLevel(int level);
};

}  // namespace Brindle::Puffgrove

template <>
struct engine::FieldCodec<Brindle::Puffgrove::FartRangeController::RangeSet> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "range {level, radius}"; }
    static void Load(Brindle::Puffgrove::FartRangeController::RangeSet& out, const nlohmann::json& j,
                     LoadContext& ctx, const std::string& p);
};
