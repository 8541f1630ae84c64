#pragma once
// A coloured rectangle, rounded by `cornerRadius`, or a sprite painted with `color`. A Filled
// image shows only `fillAmount` of itself: from the left (Horizontal), from the bottom
// (Vertical) or clockwise from the top (Radial360), the way gauges and cooldowns are drawn.

#include "engine/render/RenderDevice.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ComponentRegistry;

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    Sprite* sprite = nullptr;
    ImageType imageType = ImageType::Simple;  // "type" would clash with the component type in content
    FillMethod fillMethod = FillMethod::Horizontal;
    float cornerRadius = 0;  // canvas units; half the shorter side makes a pill or a disc
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching it

    // Kept within 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Draw(RenderDevice& device) override;
    // Where the picture goes inside `rect`, after preserveAspect.
    Rect DrawRect(const Rect& rect) const;

private:
    friend void RegisterUiComponents(ComponentRegistry&);
    float fillAmount_ = 1.0f;
};

}  // namespace engine
