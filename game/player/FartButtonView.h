#pragma once
// Says on the fart button why it can or cannot be pressed: `readyText` while the button is
// usable, otherwise `needFormat` with {0} for the gas still to eat (minGasCharge minus the
// player's charge, at least 1). The button's own disabled tint does the rest of the look.
// Read every frame, so it follows the button whatever changed it.

#include <string>

#include "engine/scene/Component.h"

namespace engine { class Text; }

namespace Brindle::Puffgrove {

class FartButton;
class Player;

class FartButtonView : public engine::Behaviour {
public:
    // Set in the scene; `fartButton` defaults to the one on this object.
    FartButton* fartButton = nullptr;
    Player* player = nullptr;
    engine::Text* caption = nullptr;
    std::string readyText = "HOLD";
    std::string needFormat = "EAT {0} MORE";

    // The caption for the current state.
    std::string Caption() const;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Brindle::Puffgrove
