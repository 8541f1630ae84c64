#pragma once
// Lines up the active children of its object from left to right inside its rectangle less
// `padding`, `spacing` apart, placed by `childAlignment`; the children's own anchors are set
// aside while the group is enabled.
//
// Along the row, a child asks for its own width (or its LayoutElement's sizes): with
// `childControlWidth` the group sets each width, between the children's minimum and preferred
// widths when the row is short of room and adding the spare room by flexible width (1 each with
// `childForceExpandWidth`) when there is some; without it each child keeps its width and
// `childForceExpandWidth` only spreads them out. `childScaleWidth` counts a child's transform
// scale in the room it takes. The same holds for heights across the row.

#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    // One child as the group sees it; Arrange fills in the placement.
    struct Item {
        float minWidth = 0, preferredWidth = 0, flexibleWidth = 0;
        float minHeight = 0, preferredHeight = 0, flexibleHeight = 0;
        float ownWidth = 0, ownHeight = 0;  // the child's current size
        Vec2 scale{1, 1};
        Vec2 pivot{0.5f, 0.5f};
        // Results, in the group's units: where the child's pivot goes and its size (before its
        // own scale, which the drawing applies about the pivot).
        Vec2 pivotPosition{};
        Vec2 size{};
    };
    // Places `items` inside `rect` (the group's rectangle, in its own units).
    void Arrange(const Rect& rect, std::vector<Item>& items) const;
};

}  // namespace engine
