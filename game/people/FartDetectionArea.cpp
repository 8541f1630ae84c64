/*
 * Moves an area from waiting to armed to reported by changing which static events it hears. At
 * first it hears only fart starts; one inside the bounds swaps that link for links to the fart's
 * stop and to infections. Its own two events pass the area along as sender, so listeners can tell
 * areas apart.
 */
#include "game/people/FartDetectionArea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/people/Person.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

bool FartDetectionArea::IsInside(const engine::Transform& transform) const {
    return mainCollider && mainCollider->Bounds().Contains(transform.Position());
}

void FartDetectionArea::OnCreate() {
    mainCollider = GetComponent<engine::Collider>();
    if (mainCollider) mainCollider->SetIsTrigger(true);
    Player::OnStartFart.Add(this, &FartDetectionArea::OnStartFartHandler);
}

void FartDetectionArea::OnDestroy() {
    // All three links are removed, whichever stage the area had reached.
    Player::OnStartFart.Remove(this, &FartDetectionArea::OnStartFartHandler);
    Person::OnInfected.Remove(this, &FartDetectionArea::InfectedHandler);
    Player::OnStopFart.Remove(this, &FartDetectionArea::StopFartHandler);
}

void FartDetectionArea::OnStartFartHandler(Player* sender, FartEventArgs) {
    if (!sender || !IsInside(sender->GetTransform())) return;
    Player::OnStartFart.Remove(this, &FartDetectionArea::OnStartFartHandler);
    armed_ = true;
    Player::OnStopFart.Add(this, &FartDetectionArea::StopFartHandler);
    Person::OnInfected.Add(this, &FartDetectionArea::InfectedHandler);
}

void FartDetectionArea::InfectedHandler(Person* person) {
    if (!person || !IsInside(person->GetTransform())) return;
    // Counted before the event, so a listener that calls InfectedPeople() reads the same number as
    // the event carries.
    ++infectedPeople_;
    OnInfectionDetected.Raise(this, FartDetectionAreaInfectionData(infectedPeople_));
}

void FartDetectionArea::StopFartHandler(Player*, EatEventArgs) {
    // Dropped before raising, so later stops cannot report again. The infection link stays, and
    // late infections still count.
    Player::OnStopFart.Remove(this, &FartDetectionArea::StopFartHandler);
    reported_ = true;
    OnFartDetected.Raise(this);
}

}  // namespace Brindle::Puffgrove
