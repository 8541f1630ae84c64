/*
 * Sets placement fields together as presets, and turns a screen pixel into an anchored position
 * through the parent's frame from the last layout.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::SetScreenPosition(Vec2 pixel) {
    anchoredPosition = parentFrame_.FromScreen(pixel) - anchorReference_;
    // Updated at once so that ScreenPosition() returns the new place before the next layout.
    pivotPosition_ = anchorReference_ + anchoredPosition;
}

}  // namespace engine
