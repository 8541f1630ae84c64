/*
 * Keeps two renderers in step, with the point count of `line` deciding when both grow.
 */
#include "framework/services/OutlinedLine.h"

#include "engine/render/LineRenderer.h"

namespace Brindle {

void OutlinedLine::Reset() {
    if (line) line->SetPositionCount(0);
    if (outline) outline->SetPositionCount(0);
}

void OutlinedLine::SetPosition(int index, engine::Vec3 position) {
    // With 3 points, index 3 grows both to 4 and fills the new point. Index 5 also grows them to 4
    // but still lies outside.
    if (line && index >= line->PositionCount()) {
        line->SetPositionCount(line->PositionCount() + 1);
        if (outline) outline->SetPositionCount(line->PositionCount());
    }
    if (line) line->SetPosition(index, position);
    if (outline) outline->SetPosition(index, position);
}

}  // namespace Brindle
