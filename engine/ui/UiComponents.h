#pragma once

namespace engine {

class ComponentRegistry;

// Canvas, RectTransform, the widgets and the layout pieces, and the loader that makes Sprite
// assets from shapes and PNG files.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
