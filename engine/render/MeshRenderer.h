#pragma once
// Draws the mesh of its object's MeshFilter with its material at the object's transform.
// Without a filter or a mesh it draws nothing and is never visible.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    bool Draw(RenderDevice& device) override;
    // World-space box around the drawn mesh (empty at the object's position without one).
    Bounds WorldBounds() const;

private:
    const Mesh* CurrentMesh() const;
};

}  // namespace engine
