/*
 * Draws a plain or sprite-textured rectangle from the last layout's drawn rectangle, with an
 * optional shadow beneath it. The aspect fit comes first, so picture, shadow and fill share the
 * same fitted size.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || rect.height <= 0) return rect;
    const float aspect = sprite->Aspect();
    // The rectangle is wider than the sprite, so height limits it: aspect 2 in 300 x 100 gives a
    // width of 200, with 50 free on each side.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

void Image::Draw(RenderDevice& device) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Rect rect = DrawRect(rt->DrawnRect());
    const Vec2 scale = rt->DrawnPixelScale();
    // The smaller scale keeps corners round under uneven scaling; a mirrored, negative scale still
    // gives a positive radius.
    const float radius = cornerRadius * std::min(std::fabs(scale.x), std::fabs(scale.y));
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    ImageFill fill;
    if (imageType == ImageType::Filled) fill = {fillMethod, std::clamp(fillAmount_, 0.0f, 1.0f)};
    if (shadowColor.a > 0) {
        const Rect shadow{rect.x + shadowOffset.x * scale.x, rect.y + shadowOffset.y * scale.y, rect.width, rect.height};
        Color c = shadowColor;
        // The shadow fades together with the graphic, tint included.
        c.a *= DrawColor().a;
        device.DrawImage(texture, shadow, c, fill, radius);
    }
    device.DrawImage(texture, rect, DrawColor(), fill, radius);
}

}  // namespace engine
