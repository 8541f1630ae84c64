/*
 * Counts infections across the people found at creation, through one listener per person, all
 * adding to a single counter.
 */
#include "game/people/PeopleController.h"

#include "engine/scene/Scene.h"
#include "game/people/Person.h"

namespace Brindle {

void PeopleController::OnCreate() {
    people = Object().GetScene()->FindObjectsOfType<Puffgrove::Person>(false);
    for (Puffgrove::Person* person : people) person->onBadSmell.AddListener([this] { ++infectedPeople_; }, this);
}

}  // namespace Brindle
