#pragma once
// The tangents of a level triangle fan: triangles (0, k, k + 1) for k = 1 .. fanTriangles, any
// triangles after those empty, every vertex at one height and every face pointing straight up
// (or without area), as DinamicArcMesh builds its cones and discs.
//
// For such a fan every normal is straight up, and Compute gives what Mesh::RecalculateTangents
// gives with those normals, to the bit for a fan exactly level: the same per-triangle terms
// summed in the same order, in x and z alone (a level fan's edges have no height), and the same
// normalisation and handedness. It does so without the general pass's per-corner scatter: a rim
// vertex takes the terms of its two neighbouring triangles, the centre the running sum of all of
// them.
//
// The UVs are fixed when the fan is set up; only the vertices move from one call to the next.
// Compute allocates nothing, and SetUp nothing for a fan no larger than the room reserved. The
// working arrays are shared by every fan on a thread.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace Brindle::Puffgrove {

class FlatFanTangents {
public:
    // Makes room for fans of up to `vertices` vertices.
    void Reserve(size_t vertices);
    // Takes the fan's UVs, one per vertex, and how many of its first triangles are real.
    void SetUp(std::span<const engine::Vec2> uv, size_t fanTriangles);
    // False, leaving `out` unspecified, when a face points down: then the fan is not one whose
    // normals are all up. Both spans hold one entry per vertex of the fan set up.
    bool Compute(std::span<const engine::Vec3> vertices, std::span<engine::Tangent> out);

private:
    size_t vertexCount_ = 0;
    size_t triangles_ = 0;
    // Per triangle: the UV edges from the centre and the inverse of their determinant, 0 for a
    // triangle whose UVs have no area, so that it adds nothing, as in the general pass.
    std::vector<float> d1x_, d1y_, d2x_, d2y_, r_;
};

}  // namespace Brindle::Puffgrove
