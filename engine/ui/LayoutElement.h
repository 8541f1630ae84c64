#pragma once
// Sizes a child asks of a layout group, overriding its own rectangle's size; a negative value
// leaves that one to the rectangle. `ignoreLayout` takes the child out of the group entirely
// (it keeps its own anchors).

#include "engine/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
