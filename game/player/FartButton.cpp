/*
 * Links a UI button to the player's gas: eat and stop notices decide whether it is interactable,
 * and pointer presses and releases pass on requests only while it is. Both notices go through
 * SetInteractable, so one rule serves them.
 */
#include "game/player/FartButton.h"

#include "engine/scene/SceneObject.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void FartButton::OnCreate() {
    Player::OnEat.Add(this, &FartButton::EatHandler);
    Player::OnStopFart.Add(this, &FartButton::StopFartHandler);
    button = GetComponent<engine::Button>();
}

void FartButton::OnDestroy() {
    Player::OnStopFart.Remove(this, &FartButton::StopFartHandler);
    Player::OnEat.Remove(this, &FartButton::EatHandler);
}

void FartButton::OnPointerDown(const engine::PointerEventData&) {
    if (Usable()) onStartFartRequest.Invoke();
}

void FartButton::OnPointerUp(const engine::PointerEventData&) {
    if (Usable()) onStopFartRequest.Invoke();
}

void FartButton::EatHandler(Player*, EatEventArgs args) { SetInteractable(args); }

void FartButton::StopFartHandler(Player*, EatEventArgs args) { SetInteractable(args); }

void FartButton::SetInteractable(const EatEventArgs& args) {
    // With minGasCharge 2, a charge of 1 disables the button and 2 enables it.
    if (button) button->SetInteractable(args.gasCharge >= minGasCharge);
}

}  // namespace Brindle::Puffgrove
