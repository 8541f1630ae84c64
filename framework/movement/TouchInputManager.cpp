/*
 * Samples the pointer once per frame in OnFrame and keeps raw pixels; the getters convert to
 * screen fractions only when read.
 */
#include "framework/movement/TouchInputManager.h"

#include "engine/input/Input.h"

namespace Brindle {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

Vec2 TouchInputManager::ToScreenPosition(Vec2 pixels) {
    return {pixels.x / static_cast<float>(Input::ScreenWidth()), pixels.y / static_cast<float>(Input::ScreenHeight())};
}

Vec3 TouchInputManager::DeltaSinceStartTouch() const {
    Vec2 d = ToScreenPosition(currentMousePosition - startMousePosition);
    return {d.x, d.y, 0};
}

void TouchInputManager::OnFrame() {
    if (Input::GetPointerDown()) {
        // Making all three equal discards any travel since the previous touch, so both deltas
        // begin at 0.
        startMousePosition = currentMousePosition = lastMousePosition = Input::PointerPosition();
    } else if (Input::GetPointer()) {
        // Must precede the new sample, or Delta would be 0 throughout the drag.
        lastMousePosition = currentMousePosition;
        currentMousePosition = Input::PointerPosition();
    } else if (Input::GetPointerUp()) {
        currentMousePosition = lastMousePosition = Vec2{};
    }
}

}  // namespace Brindle
