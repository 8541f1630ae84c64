#pragma once
// The layout pass of the interface: places every rectangle of every enabled canvas for a
// screen size, in draw order (canvases by sorting order, then each tree depth first, a parent
// before its children, children in sibling order, so later ones are on top), and finds the
// topmost element under a point. Pure geometry: no device, no GPU.

#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class SceneObject;

struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;  // null for a plain object, which fills its parent
    Rect screen{};
    bool catchesPointer = false;  // has a raycast-target graphic or an area control
};

class UiLayout {
public:
    // Lays out every enabled canvas on an active object for a screen of `screen` pixels and
    // updates each RectTransform's results. With `pressVisuals` pressed controls shrink by
    // their pressedScale (for drawing; hit tests leave it out so a press never loses its
    // target by shrinking away from the finger).
    void Build(Vec2 screen, bool pressVisuals = false);
    const std::vector<UiNode>& Nodes() const { return nodes_; }
    // The topmost node that takes the pointer at `pixel`, or null.
    const UiNode* HitTest(Vec2 pixel) const;
    void Clear() { nodes_.clear(); }

private:
    void Visit(SceneObject& parent, const UiFrame& frame, const Rect& rect);
    void ArrangeGroup(SceneObject& parent, const Rect& rect);
    void Add(SceneObject& object, RectTransform* rect, const Rect& screen);

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> roots_;
    unsigned pass_ = 0;
    bool pressVisuals_ = false;
};

}  // namespace engine
