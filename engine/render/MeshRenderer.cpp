#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const Mesh* MeshRenderer::CurrentMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetMesh() : nullptr;
}

bool MeshRenderer::Draw(RenderDevice& device) {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return false;
    return device.DrawMesh(*mesh, DrawMaterial(), GetTransform().LocalToWorld());
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return Bounds(GetTransform().Position(), Vec3::Zero());
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

}  // namespace engine
