/*
 * Passes the player's eat and fart notices to the bar as shares from a maximum of 1. It listens
 * from creation to destruction, while the bar's events are switched on only at start.
 */
#include "game/player/FartBarController.h"

#include "game/player/FartBar.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void FartBarController::OnCreate() {
    if (fartBar) {
        fartBar->SetMaxValue(1);
        fartBar->SetValue(0);
    }
    Player::OnFart.Add(this, &FartBarController::FartHandler);
    Player::OnEat.Add(this, &FartBarController::EatHandler);
}

void FartBarController::OnStart() {
    if (fartBar) fartBar->SetSendEvents(true);
}

void FartBarController::OnDestroy() {
    // The notices belong to the Player class, not to one player, so a handler left behind could be
    // called after this object is gone.
    Player::OnEat.Remove(this, &FartBarController::EatHandler);
    Player::OnFart.Remove(this, &FartBarController::FartHandler);
}

void FartBarController::EatHandler(Player*, EatEventArgs args) {
    if (fartBar) fartBar->SetValue(args.Percentage());
}

void FartBarController::FartHandler(Player*, FartEventArgs args) {
    if (fartBar) fartBar->SetValue(args.percentageTimeRemaining);
}

}  // namespace Brindle::Puffgrove
