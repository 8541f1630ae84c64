#pragma once
// Where a text's box sits relative to its position, for 3D labels and interface text alike.

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Content names for TextAnchor and TextAlignment; each module that reads text fields calls it.
void RegisterTextEnumNames();

}  // namespace engine
