#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetMesh(Mesh* m) {
    if (ownedMesh.get() != m) ownedMesh.reset();
    mesh = m;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    ownedMesh = std::move(m);
    mesh = ownedMesh.get();
}

}  // namespace engine
