#pragma once
// A 3D text label in its object's xy plane, readable from a camera looking along the object's
// forward (+z). One line is characterSize * fontSize / 10 units tall, so the defaults give
// labels one unit high.

#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace engine {

class TextMesh : public Renderer {
public:
    std::string text;
    int fontSize = 10;
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::White();

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

    bool Draw(RenderDevice& device) override;
};

}  // namespace engine
