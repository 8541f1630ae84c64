/*
 * Ties a door to one area by way of two static events that carry the reports of all areas, so both
 * handlers first compare the sender with fartArea. The two outcomes are made final by dropping
 * links: opening drops the infection handler, giving up drops both.
 */
#include "game/people/Door.h"

#include <string>

namespace Brindle::Puffgrove {

void Door::OnCreate() {
    FartDetectionArea::OnInfectionDetected.Add(this, &Door::Handler);
    FartDetectionArea::OnFartDetected.Add(this, &Door::FartHandler);
    UpdateText();
}

void Door::OnDestroy() {
    FartDetectionArea::OnInfectionDetected.Remove(this, &Door::Handler);
    FartDetectionArea::OnFartDetected.Remove(this, &Door::FartHandler);
}

void Door::Handler(FartDetectionArea* sender, FartDetectionArea::FartDetectionAreaInfectionData) {
    if (!fartArea || sender != fartArea) return;
    // The label is written before opening, so with minToOpen 3 the third infection shows "3/3" and
    // then opens the door.
    UpdateText();
    if (fartArea->InfectedPeople() >= minToOpen) Open();
}

void Door::Open() {
    if (isOpen_) return;
    // The fart handler stays linked; the area's count only grows, so its minToOpen test makes it
    // return from now on.
    FartDetectionArea::OnInfectionDetected.Remove(this, &Door::Handler);
    isOpen_ = true;
    onOpen.Invoke();
}

void Door::FartHandler(FartDetectionArea* area) {
    if (!fartArea || area != fartArea || fartArea->InfectedPeople() >= minToOpen) return;
    onDontOpen.Invoke();
    FartDetectionArea::OnInfectionDetected.Remove(this, &Door::Handler);
    FartDetectionArea::OnFartDetected.Remove(this, &Door::FartHandler);
}

void Door::UpdateText() {
    if (!textMesh) return;
    // A door with no area to listen to has counted nobody.
    int infected = fartArea ? fartArea->InfectedPeople() : 0;
    textMesh->SetText(std::to_string(infected) + "/" + std::to_string(minToOpen));
}

}  // namespace Brindle::Puffgrove
