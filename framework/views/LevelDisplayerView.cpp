/*
 * Writes the level number into a label once, on creation; a level change after that does not reach
 * the text.
 */
#include "framework/views/LevelDisplayerView.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"

namespace Brindle {

void LevelDisplayerView::OnCreate() {
    auto& levels = ServiceContainer::Instance().GetSingle<LevelService>();
    if (textRenderer) textRenderer->SetText(kPrefix + std::to_string(levels.CurrentLevel()));
}

}  // namespace Brindle
