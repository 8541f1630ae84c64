#pragma once
// Procedural primitives, sized like the common engines' built-in ones so content reads the same:
// a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 tall and 1 wide along y, a
// 10 x 10 plane facing up and a unit quad in the xy plane facing -z (towards a camera that looks
// along +z). All are centred on the origin, with normals, UVs, tangents and bounds.

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>

namespace engine {

class MeshPrimitives {
public:
    // Spheres and capsules made by content name carry a 16-sided stand-in (Mesh::SetLowDetail)
    // for when they are at most this many pixels across their bounding radius, which has a
    // 12-sided one of its own for 12 pixels, which has an 8-sided one for 5.
    static constexpr float kLowDetailRadiusPixels = 24.0f;

    static std::unique_ptr<Mesh> Box(Vec3 size = Vec3::One());
    static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int slices = 24, int stacks = 16);
    static std::unique_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int slices = 24, int stacks = 16);
    static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int slices = 24);
    static std::unique_ptr<Mesh> Plane(float size = 10.0f, int cells = 10);
    static std::unique_ptr<Mesh> Quad(float size = 1.0f);

    // The default-sized primitive for a content name ("Cube" or "Box", "Sphere", "Capsule",
    // "Cylinder", "Plane", "Quad"), shared by everyone who asks for it: do not edit it, copy
    // it first. Null for an unknown name.
    static std::shared_ptr<Mesh> Shared(std::string_view name);
    static bool IsKnown(std::string_view name);
    // A fresh default-sized primitive by content name, null for an unknown name.
    static std::unique_ptr<Mesh> Create(std::string_view name);
};

}  // namespace engine
