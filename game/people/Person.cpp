/*
 * A single flag, badSmell, serves both infection and protection, so whichever comes first shuts
 * out any later infection.
 */
#include "game/people/Person.h"

#include "engine/scene/SceneObject.h"
#include "framework/movement/AnimatorController.h"

namespace Brindle::Puffgrove {

void Person::Infect() {
    if (badSmell) return;
    // Set before the events, so a listener that calls Infect again returns at once.
    badSmell = true;
    onBadSmell.Invoke();
    OnInfected.Raise(this);
}

void Person::Protect() { badSmell = true; }

void Person::OnCreate() { animatorController = Object().GetComponentInChildren<AnimatorController>(false); }

void Person::OnStart() {
    if (!startAnimation.empty() && animatorController) animatorController->SetState(startAnimation);
}

}  // namespace Brindle::Puffgrove
