#pragma once
// The hold-to-fart button: a press asks for a fart (onStartFartRequest, bound in the scene to
// Player.StartFart) and the release asks to stop (onStopFartRequest, bound to Player.StopFart),
// both only while the button is interactable. It becomes interactable when an eat or a stop
// notice reports at least minGasCharge units and stops being so when one reports fewer; a fart
// starting or draining does not change it.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/player/EatEventArgs.h"

namespace Brindle::Puffgrove {

class Player;

class FartButton : public engine::Behaviour {
public:
    int minGasCharge = 2;
    engine::BindableEvent<> onStartFartRequest;
    engine::BindableEvent<> onStopFartRequest;
    engine::Button* button = nullptr;  // found on creation

    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    void EatHandler(Player* sender, EatEventArgs args);
    void StopFartHandler(Player* sender, EatEventArgs args);
    void SetInteractable(const EatEventArgs& args);
    bool Usable() const { return button && button->Interactable(); }
};

}  // namespace Brindle::Puffgrove
