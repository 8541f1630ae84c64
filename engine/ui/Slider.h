#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (and a handle) whose
// anchors the slider moves. The value is always kept within the range (and rounded when
// `wholeNumbers`): setting it, or changing the range, clamps it. Every change of the value
// raises `onValueChanged` with the new value (SetValueWithoutNotify raises nothing).
//
// While interactable, pressing and dragging along the slider sets the value from the pointer.

#include "engine/scene/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ComponentRegistry;
class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    BindableEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // What `value` becomes in the current range and rounding.
    float ClampValue(float value) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;

private:
    friend void RegisterUiComponents(ComponentRegistry&);
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 pixel);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace engine
