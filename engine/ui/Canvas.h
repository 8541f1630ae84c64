#pragma once
// The root of an interface tree, drawn over the 3D scene. Its rectangle is the whole screen,
// measured in canvas units: with ScaleWithScreenSize a canvas unit is a pixel of a screen of
// `referenceResolution`, blended between matching the width (0) and the height (1) of the real
// screen, so a layout made for 1080 x 1920 looks the same on any phone; with
// ConstantPixelSize a canvas unit is `scaleFactor` pixels.
//
// Several canvases are drawn by `sortingOrder` (higher on top), then in the order they were
// enabled. A canvas inside another one is laid out as part of it.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    ~Canvas() override;

    // Pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFor(Vec2 screen) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& EnabledCanvases();
};

}  // namespace engine
