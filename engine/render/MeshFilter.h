#pragma once
// Holds the mesh its object's MeshRenderer draws. The mesh is either a shared asset (content
// field "mesh": a primitive such as "primitives/Capsule") or one made in code and owned here.

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    Mesh* mesh = nullptr;

    Mesh* GetMesh() const { return mesh; }
    // Shares a mesh owned elsewhere (an asset); it must outlive this component's use of it.
    void SetMesh(Mesh* m);
    // Takes a mesh made in code (a dynamic cone, say); clones of this filter share it.
    void SetMesh(std::shared_ptr<Mesh> m);

private:
    std::shared_ptr<Mesh> ownedMesh_;
};

}  // namespace engine
