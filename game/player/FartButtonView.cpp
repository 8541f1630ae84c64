/*
 * Works out the caption afresh each frame and writes it to the text only when it differs.
 */
#include "game/player/FartButtonView.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "framework/views/TextFormat.h"
#include "game/player/FartButton.h"
#include "game/player/Player.h"

namespace Brindle::Puffgrove {

void FartButtonView::OnStart() {
    if (!fartButton) fartButton = GetComponent<FartButton>();
}

std::string FartButtonView::Caption() const {
    if (!fartButton || (fartButton->button && fartButton->button->Interactable())) return readyText;
    int gas = player ? player->CurrentGasCharge() : 0;
    // A button can be disabled with enough gas: 2 needed and 3 held gives -1, shown as 1.
    int missing = std::max(fartButton->minGasCharge - gas, 1);
    return FormatNumbers(needFormat, {missing});
}

void FartButtonView::OnFrame() {
    if (!caption) return;
    std::string text = Caption();
    if (caption->GetText() != text) caption->SetText(std::move(text));
}

}  // namespace Brindle::Puffgrove
