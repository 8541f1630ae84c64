/*
 * Puts a level's own opening hint into the scene's label when the level is built, and otherwise
 * lets NextStep swap the scene's two labels.
 */
#include "game/levels/LevelHint.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"

namespace Brindle::Puffgrove {

void LevelHintView::OnCreate() { LevelCreator::OnLevelCreated.Add(this, &LevelHintView::OnLevelCreatedHandler); }

void LevelHintView::OnDestroy() { LevelCreator::OnLevelCreated.Remove(this, &LevelHintView::OnLevelCreatedHandler); }

void LevelHintView::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    // Unsubscribing first makes this a one-shot: only the first level created after OnCreate is
    // looked at, even if it has no hint.
    LevelCreator::OnLevelCreated.Remove(this, &LevelHintView::OnLevelCreatedHandler);
    if (!level || !level->LevelGameObject()) return;
    const LevelHint* hint = level->LevelGameObject()->GetComponent<LevelHint>();
    if (!hint || hint->text.empty()) return;
    // Set even when label is null, so NextStep does nothing from here on.
    levelHint_ = true;
    if (label) label->SetText(hint->text);
    if (panel) panel->Object().SetActive(true);
}

void LevelHintView::NextStep() {
    if (levelHint_) return;
    if (label) label->Object().SetActive(false);
    if (nextLabel) nextLabel->Object().SetActive(true);
}

}  // namespace Brindle::Puffgrove
