#pragma once
// Feeds the player's gas into the fart bar: every eat sets it to charge / capacity, every
// frame of a drain to the stored fart time's share of a full charge. The bar stays silent
// until this controller starts, so the empty bar it sets on creation raises nothing.

#include "engine/scene/Component.h"
#include "game/player/EatEventArgs.h"
#include "game/player/FartEventArgs.h"

namespace Brindle::Puffgrove {

class FartBar;
class Player;

class FartBarController : public engine::Behaviour {
public:
    FartBar* fartBar = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void EatHandler(Player* sender, EatEventArgs args);
    void FartHandler(Player* sender, FartEventArgs args);
};

}  // namespace Brindle::Puffgrove
