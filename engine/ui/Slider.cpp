/*
 * Keeps one clamped number and mirrors it in the anchors of the fill and handle. Setters and
 * pointer input meet in Set(), which stores the value, moves the visuals and then notifies. The
 * pointer takes the longer way: SetFromPointer() turns a pixel into a fraction of the track, and
 * SetNormalizedValue() turns that into a value.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::ClampValue(float value) const {
    // Below the minimum wins over above the maximum, so an inverted range settles on the minimum.
    float v = value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
    if (wholeNumbers_) v = std::nearbyint(v);  // halves go to the even neighbour
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    // An unchanged value raises no event but still refreshes the visuals, since a range change
    // moves it: 5 is half of 0..10 but a quarter of 0..20.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    // Listeners run last, so they see the new value and the moved anchors.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    if (minValue_ == value) return;
    minValue_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) return;
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    if (wholeNumbers_ == value) return;
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue_ == minValue_) return 0;
    float n = (value_ - minValue_) / (maxValue_ - minValue_);
    return n < 0 ? 0 : (n > 1 ? 1 : n);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + (maxValue_ - minValue_) * normalized);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    // Content sets the fields directly; bring them into range before anyone reads them.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    auto axis = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
    if (fillRect) {
        axis(fillRect->anchorMin) = reverse ? 1 - n : 0;
        axis(fillRect->anchorMax) = reverse ? 1 : n;
    }
    // With n = 0.25 and a reversed direction the fill spans 0.75 to 1 and the handle sits at 0.75,
    // the fill's moving edge.
    if (handleRect) axis(handleRect->anchorMin) = axis(handleRect->anchorMax) = reverse ? 1 - n : n;
}

void Slider::SetFromPointer(Vec2 pixel) {
    // The track is what the fill (or handle) moves in; without either, the slider itself.
    RectTransform* track = nullptr;
    RectTransform* moving = fillRect ? fillRect : handleRect;
    if (moving && moving->Object().Parent()) track = moving->Object().Parent()->GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->ScreenRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    // A track with no extent gives no fraction, so the value stays as it was.
    if (length <= 0) return;
    float n = vertical ? (pixel.y - r.y) / length : (pixel.x - r.x) / length;
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    // A pointer a quarter of the way up the track gives 0.25 for BottomToTop and 0.75 for
    // TopToBottom.
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data.position); }

void Slider::OnPointerDrag(const PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
