/*
 * Turns a finger position into a stick deflection of length at most 1 and moves the knob to match.
 * Press and drag both end in Follow, which stores the raw input; the dead zone is applied only
 * when the direction is read, so the knob still shows small movements. The end of a press clears
 * the input and undoes the ring's move.
 */
#include "engine/ui/Joystick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shortens a vector to maxLength without turning it; shorter ones pass unchanged.
Vec2 ClampLength(Vec2 v, float maxLength) {
    const float length = v.Length();
    return length > maxLength && length > 0 ? v * (maxLength / length) : v;
}

}  // namespace

Vec2 Joystick::Direction() const { return input_.Length() < deadZone ? Vec2{} : input_; }

void Joystick::SetDirection(Vec2 direction) {
    input_ = ClampLength(direction, 1.0f);
    PlaceHandle();
}

float Joystick::Radius() const {
    const RectTransform* ring = background ? background : GetComponent<RectTransform>();
    if (!ring) return 1.0f;
    const Vec2 size = ring->Size();
    // At least 1, since Follow divides by it and the ring has no size before the first layout.
    return std::max(std::min(size.x, size.y) * 0.5f, 1.0f);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (background && floating) {
        // Must be saved before the ring moves, because OnPressEnded returns it here.
        restPosition_ = background->anchoredPosition;
        // The ring's centre goes under the finger, wherever its pivot is.
        const Vec2 size = background->Size();
        const Vec2 scale = background->PixelScale();
        background->SetScreenPosition(data.position - Vec2{(0.5f - background->pivot.x) * size.x * scale.x,
                                                           (0.5f - background->pivot.y) * size.y * scale.y});
    }
    // Runs after the ring has moved, so a floating stick starts a press at about zero deflection.
    Follow(data.position);
}

void Joystick::OnPointerDrag(const PointerEventData& data) { Follow(data.position); }

void Joystick::Follow(Vec2 pixel) {
    const RectTransform* ring = background ? background : GetComponent<RectTransform>();
    if (!ring) return;
    // Offsets are measured from the ring's centre, in its own units, so scales cancel out. The
    // centre comes from the pivot, which a floating ring has just moved under the finger.
    const Vec2 scale = ring->PixelScale();
    if (scale.x == 0 || scale.y == 0) return;
    const Vec2 size = ring->Size();
    const Vec2 centreScreen = ring->ScreenPosition() + Vec2{(0.5f - ring->pivot.x) * size.x * scale.x,
                                                            (0.5f - ring->pivot.y) * size.y * scale.y};
    const Vec2 offset{(pixel.x - centreScreen.x) / scale.x, (pixel.y - centreScreen.y) / scale.y};
    // A 200 x 160 ring has radius 80, so a finger 40 units right of its centre gives (0.5, 0).
    input_ = ClampLength(offset / Radius(), 1.0f);
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    if (handle) handle->anchoredPosition = input_ * (Radius() * handleRange);
}

void Joystick::OnPressEnded() {
    input_ = {};
    PlaceHandle();
    if (background && floating) background->anchoredPosition = restPosition_;
}

}  // namespace engine
