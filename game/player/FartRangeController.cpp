/*
 * Shows, hides and resizes the arc mesh that marks the range. Show and Hide switch the mesh's
 * object, while SetLevel only stores a radius on the mesh, which takes effect when the mesh next
 * rebuilds.
 */
#include "game/player/FartRangeController.h"

#include "engine/scene/SceneObject.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/RecordCodec.h"

namespace Brindle::Puffgrove {

void FartRangeController::Show() {
    if (dinamicArcMesh) dinamicArcMesh->Object().SetActive(true);
}

void FartRangeController::Hide() {
    if (dinamicArcMesh) dinamicArcMesh->Object().SetActive(false);
}

void FartRangeController::SetLevel(int level) {
    if (!dinamicArcMesh) return;
    for (const RangeSet& row : ranges) {
        // Levels must match exactly, with no nearest row: given rows 1 and 3, level 2 keeps the
        // radius set before.
        if (row.level != level) continue;
        dinamicArcMesh->SetRadius(row.radius);
        return;
    }
}

}  // namespace Brindle::Puffgrove

void engine::FieldCodec<Brindle::Puffgrove::FartRangeController::RangeSet>::Load(
    Brindle::Puffgrove::FartRangeController::RangeSet& out, const nlohmann::json& j, LoadContext& ctx,
    const std::string& p) {
    using Row = Brindle::Puffgrove::FartRangeController::RangeSet;
    using Brindle::Puffgrove::RecordMember;
    Brindle::Puffgrove::LoadRecord(out, j, ctx, p, "a range", RecordMember("level", &Row::level),
                                   RecordMember("radius", &Row::radius));
}
