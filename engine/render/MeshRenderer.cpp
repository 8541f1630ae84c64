#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    // A destroyed component's memory lives until its scene is unloaded, so the check is safe.
    if (!filter_.filter || filter_.filter->IsDestroyed()) filter_.filter = GetComponent<MeshFilter>();
    return filter_.filter ? filter_.filter->GetMesh() : nullptr;
}

bool MeshRenderer::Draw(RenderDevice& device) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return false;
    return device.DrawMesh(*mesh, DrawMaterial(), GetTransform().LocalToWorld());
}

void MeshRenderer::PrefetchForDraw() const {
    Renderer::PrefetchForDraw();
    // A filter found before is still in its scene's memory even if destroyed since.
    if (filter_.filter) __builtin_prefetch(filter_.filter);
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return Bounds(GetTransform().Position(), Vec3::Zero());
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace engine
