#pragma once
// The layout pass of the interface: places every rectangle of every enabled canvas for a
// screen size, in draw order (canvases by sorting order, then each tree depth first, a parent
// before its children, children in sibling order, so later ones are on top), and finds the
// topmost element under a point. Pure geometry: no device, no GPU.
//
// Each node carries its object's interface parts, found in one look at its components, so the
// passes that follow (tints, drawing, hit tests) need no search of their own.

#include <span>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class HorizontalLayoutGroup;
class LayoutElement;
class SceneObject;
class Selectable;

struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;  // null for a plain object, which fills its parent
    Rect screen{};                  // without press visuals: what hit tests use
    bool catchesPointer = false;    // has a raycast-target graphic or an area control
    Selectable* control = nullptr;  // the first enabled control on the object, or null
    unsigned firstGraphic = 0;      // the object's graphics, in component order: see Graphics()
    unsigned graphicCount = 0;
};

class UiLayout {
public:
    // Lays out every enabled canvas on an active object for a screen of `screen` pixels and
    // updates each RectTransform's results. Those leave press visuals out, so a press never
    // loses its target by shrinking away from the finger; each RectTransform's drawn rectangle
    // has pressed controls shrunk by their pressedScale.
    void Build(Vec2 screen);
    const std::vector<UiNode>& Nodes() const { return nodes_; }
    // The graphics (enabled or not) on a node's object when the layout was built.
    std::span<Graphic* const> Graphics(const UiNode& node) const {
        return {graphics_.data() + node.firstGraphic, node.graphicCount};
    }
    // The topmost node that takes the pointer at `pixel` and whose object is still live and
    // active, or null.
    const UiNode* HitTest(Vec2 pixel) const;
    void Clear() {
        nodes_.clear();
        graphics_.clear();
    }
    // The screen size of the last Build, (0, 0) after Clear.
    Vec2 ScreenSize() const { return nodes_.empty() ? Vec2{} : screen_; }

private:
    // An object's interface parts.
    struct Parts {
        RectTransform* rect = nullptr;
        HorizontalLayoutGroup* group = nullptr;
        LayoutElement* element = nullptr;
        Selectable* firstSelectable = nullptr;  // enabled or not: its press shrinks the drawing
        Selectable* control = nullptr;          // the first enabled one: takes the pointer
        bool catchesPointer = false;
    };
    // Frames of a node's units to pixels: for hit tests and results, and for drawing.
    struct Frames {
        UiFrame hit, drawn;
    };

    Parts Find(const SceneObject& object, bool collectGraphics);
    void Visit(SceneObject& parent, const Frames& frames, const Rect& rect, HorizontalLayoutGroup* group);
    void ArrangeGroup(SceneObject& parent, HorizontalLayoutGroup& group, const Rect& rect);
    void Add(SceneObject& object, const Parts& parts, const Rect& screen, unsigned firstGraphic);

    std::vector<UiNode> nodes_;
    std::vector<Graphic*> graphics_;
    std::vector<Canvas*> roots_;
    Vec2 screen_{};
    unsigned pass_ = 0;
};

}  // namespace engine
