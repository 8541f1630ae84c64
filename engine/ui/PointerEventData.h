#pragma once
// What a pointer notification carries (Component::OnPointerDown / OnPointerUp /
// OnPointerClick). Positions are screen pixels, origin bottom-left, y up.

#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position{};
    Vec2 pressPosition{};  // where the current press began
    Vec2 delta{};          // movement since the last frame
    SceneObject* pointerPress = nullptr;  // the object that took the press
    SceneObject* pointerEnter = nullptr;  // the topmost object under the pointer, or null
};

}  // namespace engine
