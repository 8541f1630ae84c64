/*
 * Switches the filter's mesh, dropping the owned one unless that same mesh is set again.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetMesh(Mesh* m) {
    if (ownedMesh_.get() != m) ownedMesh_.reset();
    mesh = m;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> m) {
    ownedMesh_ = std::move(m);
    mesh = ownedMesh_.get();
}

}  // namespace engine
