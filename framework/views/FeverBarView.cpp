/*
 * Drives a slider that hides while empty and tints its fill for special mode.
 */
#include "framework/views/FeverBarView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Brindle {

void FeverBarView::OnStart() {
    Object().SetActive(false);
    if (bar) {
        bar->SetMaxValue(1);
        bar->SetValue(0);
    }
    // DeactiveSpecialMode paints this colour back, so it must be read before special mode first
    // changes the fill.
    if (barImage) orignalColor = barImage->color;
}

void FeverBarView::SetValue(float value) {
    if (!bar) return;
    bar->SetValue(value);
    bar->Object().SetActive(bar->Value() > 0);
}

void FeverBarView::ActiveSpecialMode() {
    if (barImage) barImage->color = specialModeColor;
}

void FeverBarView::DeactiveSpecialMode() {
    if (barImage) barImage->color = orignalColor;
}

}  // namespace Brindle
