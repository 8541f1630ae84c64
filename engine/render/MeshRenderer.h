#pragma once
// Draws the mesh of its object's MeshFilter with its material at the object's transform.
// Without a filter or a mesh it draws nothing and is never visible.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    bool Draw(RenderDevice& device) override;
    void PrefetchForDraw() const override;
    // World-space box around the drawn mesh (empty at the object's position without one).
    Bounds WorldBounds() const;

private:
    // The object's filter, found once and again only when it is destroyed (or was missing),
    // instead of a search of the object's components every frame. A copy finds its own.
    struct FilterLink {
        const MeshFilter* filter = nullptr;
        FilterLink() = default;
        FilterLink(const FilterLink&) {}
        FilterLink& operator=(const FilterLink&) {
            filter = nullptr;
            return *this;
        }
    };

    const Mesh* CurrentMesh() const;

    mutable FilterLink filter_;
};

}  // namespace engine
