/*
 * Turns a label's fields into a TextStyle on each draw and passes on the device's answer about
 * visibility.
 */
#include "engine/render/TextMesh.h"

#include "engine/scene/Transform.h"

namespace engine {

bool TextMesh::Draw(RenderDevice& device) {
    if (text.empty()) return false;
    TextStyle style;
    style.size = characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) * 0.1f;
    style.alignment = alignment;
    const int a = static_cast<int>(anchor);
    // Anchors count row by row from UpperLeft, so a % 3 is the column and a / 3 the row:
    // MiddleRight is 5, giving (1.0, 0.5).
    style.pivot = {(a % 3) * 0.5f, 1.0f - (a / 3) * 0.5f};
    Color tint = material ? material->BaseColor() : Color::White();
    style.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    return device.DrawText3D(Font::Default(), text, GetTransform().LocalToWorld(), style);
}

}  // namespace engine
