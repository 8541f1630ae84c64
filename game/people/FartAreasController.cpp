/*
 * Takes the number of areas from each created level and counts it down as areas report. It never
 * checks which area reports, so the count is right only because an area reports once in its life.
 */
#include "game/people/FartAreasController.h"

#include "engine/scene/SceneObject.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "game/people/FartDetectionArea.h"

namespace Brindle::Puffgrove {

void FartAreasController::OnCreate() {
    LevelCreator::OnLevelCreated.Add(this, &FartAreasController::OnLevelCreatedHandler);
    FartDetectionArea::OnFartDetected.Add(this, &FartAreasController::FartDetectionAreaHandler);
}

void FartAreasController::OnDestroy() {
    LevelCreator::OnLevelCreated.Remove(this, &FartAreasController::OnLevelCreatedHandler);
    FartDetectionArea::OnFartDetected.Remove(this, &FartAreasController::FartDetectionAreaHandler);
}

void FartAreasController::OnLevelCreatedHandler(LevelCreator*, ILevel* level) {
    engine::SceneObject* root = level ? level->LevelGameObject() : nullptr;
    // Assigned, not added, so a new level discards what was left of the previous count.
    areas = root ? static_cast<int>(root->GetComponentsInChildren<FartDetectionArea>(false).size()) : 0;
}

void FartAreasController::FartDetectionAreaHandler(FartDetectionArea*) {
    // With two areas the reports see 2, then 1, and the second raises the event.
    int before = areas--;
    if (before == 1) OnFartInAllAreas.Raise();
}

}  // namespace Brindle::Puffgrove
