#pragma once
// A rectangle placed inside its parent's rectangle, as in the common engines' interface:
// anchors are fractions of the parent's rectangle (min = max: a point the rectangle hangs from;
// apart: edges that stretch with the parent), the pivot is the fraction of this rectangle that
// sits at the anchor point plus anchoredPosition, and sizeDelta is the size (for stretched
// anchors, how much larger than the anchored area). Units are canvas units, which the Canvas
// scales to pixels.
//
// The object's Transform local scale (x, y) scales the rectangle and everything under it about
// the pivot, so scale tweens on interface objects work as expected; its position and rotation
// are not used.
//
// The screen-space results below are those of the last layout pass (the UiSystem runs one a
// frame, when it draws the interface, and one at the start of a frame that follows no drawing);
// until the first pass they are empty. They leave out the shrinking of pressed controls, which
// only the drawn rectangle shows.

#include "engine/math/Vector.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// Maps an interface node's local coordinates to screen pixels: pixel = origin + scale * local.
struct UiFrame {
    Vec2 origin{};
    Vec2 scale{1, 1};
    Vec2 ToScreen(Vec2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    Vec2 FromScreen(Vec2 p) const { return {(p.x - origin.x) / scale.x, (p.y - origin.y) / scale.y}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Anchors and pivot as one of the usual presets, e.g. (0, 1) for the top-left corner.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Both anchors and the pivot on one point, at `position` from it, `size` large.
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);
    // Anchors on the parent's corners: fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0);

    // Size in canvas units after the last layout.
    Vec2 Size() const { return size_; }
    // The rectangle in screen pixels after the last layout, scales applied.
    Rect ScreenRect() const { return screen_; }
    // Pixels per local unit along x and y (canvas scale times every transform scale above).
    Vec2 PixelScale() const { return frame_.scale; }
    bool ContainsScreenPoint(Vec2 pixel) const { return screen_.Contains(pixel); }
    // A screen point in this rectangle's units, relative to its pivot.
    Vec2 ScreenToLocal(Vec2 pixel) const { return frame_.FromScreen(pixel) - pivotPosition_; }
    // Where the pivot is on screen; setting it moves anchoredPosition so the pivot lands on
    // `pixel` (for markers that follow the finger).
    Vec2 ScreenPosition() const { return parentFrame_.ToScreen(pivotPosition_); }
    void SetScreenPosition(Vec2 pixel);
    // Where the last layout drew this rectangle and its pixels per local unit: as ScreenRect()
    // and PixelScale(), shrunk while this control or one above it is pressed.
    Rect DrawnRect() const { return drawnScreen_; }
    Vec2 DrawnPixelScale() const { return drawnScale_; }

private:
    friend class UiLayout;
    Vec2 size_{};
    Rect screen_{};
    UiFrame frame_{};        // this node's local units to pixels
    UiFrame parentFrame_{};  // the parent's
    Vec2 pivotPosition_{};   // in the parent's (unscaled) units
    Vec2 anchorReference_{};  // the point anchoredPosition is measured from, parent's units
    Rect drawnScreen_{};
    Vec2 drawnScale_{1, 1};
    // Set by a layout group during the pass numbered drivenPass_: placement that replaces the
    // anchors for that pass.
    unsigned drivenPass_ = 0;
    Vec2 drivenPivotPosition_{};
    Vec2 drivenSize_{};
};

}  // namespace engine
