#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace engine {

namespace {

// Collects vertices and orients every triangle so that it faces the way its vertex normals
// point: the generators then need not track winding by hand.
class Builder {
public:
    // The returned index is the vertex's position in insertion order, which the generators rely on
    // when they compute indices instead of storing them.
    int Add(Vec3 p, Vec3 n, Vec2 uv) {
        pos.push_back(p);
        nrm.push_back(n);
        uvs.push_back(uv);
        return static_cast<int>(pos.size()) - 1;
    }
    // Drops triangles with almost no area, such as those at a sphere's poles, where a whole ring
    // falls on one point. The others are ordered so that the cross product agrees with the summed
    // normals: (0,0,0), (1,0,0), (0,0,1) with up normals has a cross product of (0,-1,0), so b and
    // c are swapped.
    void Triangle(int a, int b, int c) {
        Vec3 face = Vec3::Cross(pos[b] - pos[a], pos[c] - pos[a]);
        if (face.SqrLength() < 1e-14f) return;
        if (Vec3::Dot(face, nrm[a] + nrm[b] + nrm[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // The corners must follow the outline, since the split runs along a to c. If one half has no
    // area, the other is still added.
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // The order matters: SetTriangles refuses indices beyond the current vertices, and
    // RecalculateTangents would replace the generator's normals by smoothed ones if they were not
    // set yet.
    std::unique_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_unique<Mesh>(name);
        mesh->SetVertices(pos);
        mesh->SetTriangles(tris);
        mesh->SetUVs(uvs);
        mesh->SetNormals(nrm);
        mesh->RecalculateBounds();
        mesh->RecalculateTangents();
        return mesh;
    }

private:
    std::vector<Vec3> pos, nrm;
    std::vector<Vec2> uvs;
    std::vector<int> tris;
};

// Rings of a sphere split at the equator: the upper half raised and the lower half lowered by
// `halfCylinder`, which turns the sphere into a capsule when it is not zero.
std::unique_ptr<Mesh> RoundBody(const char* name, float radius, float halfCylinder, int slices, int stacks) {
    slices = std::max(slices, 3);
    // An even count puts a ring exactly on the equator, where the body is split: 5 becomes 6, and
    // 0 becomes 2.
    stacks = std::max(stacks + (stacks & 1), 2);
    Builder b;
    struct Ring { float theta; float yOffset; };
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks / 2; ++i) rings.push_back({kPi * i / stacks, halfCylinder});
    // A capsule repeats the equator ring at the lower offset, and the quads between the two copies
    // form its straight side. With 16 stacks a sphere has 17 rings and a capsule 18.
    if (halfCylinder > 0)
        for (int i = stacks / 2; i <= stacks; ++i) rings.push_back({kPi * i / stacks, -halfCylinder});
    else
        for (int i = stacks / 2 + 1; i <= stacks; ++i) rings.push_back({kPi * i / stacks, 0});
    const float totalHeight = 2 * (radius + halfCylinder);
    std::vector<int> first(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        first[r] = -1;
        // The last vertex of a ring repeats the first position with u = 0 instead of 1, so the
        // texture does not run backwards across the seam; 24 slices take 25 vertices.
        for (int j = 0; j <= slices; ++j) {
            float phi = 2 * kPi * j / slices;
            float st = std::sin(rings[r].theta), ct = std::cos(rings[r].theta);
            Vec3 n{st * std::cos(phi), ct, st * std::sin(phi)};
            Vec3 p = n * radius + Vec3{0, rings[r].yOffset, 0};
            // v follows height, not angle, so the texture is not squeezed on the straight side.
            // With radius and halfCylinder both 0.5 the total is 2, and the upper equator at y =
            // 0.5 gets v = 0.75.
            int idx = b.Add(p, n, {1.0f - static_cast<float>(j) / slices, (p.y + totalHeight * 0.5f) / totalHeight});
            if (j == 0) first[r] = idx;
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int j = 0; j < slices; ++j) {
            // c lies directly below a on the next ring. This works because every ring holds the
            // same number of vertices.
            int a = first[r] + j, c = first[r + 1] + j;
            b.Quad(a, a + 1, c + 1, c);
        }
    return b.Finish(name);
}

}  // namespace

std::unique_ptr<Mesh> MeshPrimitives::Box(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    const Vec3 axes[6] = {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    // Faces do not share vertices, so each keeps its flat normal and full UV square: 24 vertices
    // in all.
    for (Vec3 n : axes) {
        // u runs to the right and v up as seen by someone facing the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Right() : Vec3::Cross(n, Vec3::Up());
        // For the face towards -z, u is (1, 0, 0) and v comes out as (0, 1, 0).
        Vec3 v = Vec3::Cross(u, n);
        // The centre plus or minus du and dv reaches the corners: size (2, 4, 6) puts the right
        // face at x = 1, with corners at y = ±2 and z = ±3.
        Vec3 c = Vec3::Scale(n, h);
        Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
        int i0 = b.Add(c - du - dv, n, {0, 0});
        int i1 = b.Add(c + du - dv, n, {1, 0});
        int i2 = b.Add(c + du + dv, n, {1, 1});
        int i3 = b.Add(c - du + dv, n, {0, 1});
        b.Quad(i0, i1, i2, i3);
    }
    return b.Finish("Cube");
}

std::unique_ptr<Mesh> MeshPrimitives::Sphere(float radius, int slices, int stacks) {
    return RoundBody("Sphere", radius, 0.0f, slices, stacks);
}

// height includes both caps, so the defaults leave 2 / 2 - 0.5 = 0.5 for half the straight part. A
// height below twice the radius gives a plain sphere of that radius, not a flatter body.
std::unique_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int slices, int stacks) {
    return RoundBody("Capsule", radius, std::max(0.0f, height * 0.5f - radius), slices, stacks);
}

std::unique_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int slices) {
    slices = std::max(slices, 3);
    Builder b;
    float hy = height * 0.5f;
    // Side vertices go in as bottom and top pairs, at 2j and 2j + 1, which the quads below depend
    // on.
    for (int j = 0; j <= slices; ++j) {
        float phi = 2 * kPi * j / slices;
        Vec3 n{std::cos(phi), 0, std::sin(phi)};
        float u = 1.0f - static_cast<float>(j) / slices;
        b.Add(n * radius + Vec3{0, -hy, 0}, n, {u, 0});
        b.Add(n * radius + Vec3{0, hy, 0}, n, {u, 1});
    }
    for (int j = 0; j < slices; ++j) b.Quad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
    // The caps get vertices of their own, because sharing the side's horizontal normals would
    // shade the sharp edge as round.
    for (float side : {1.0f, -1.0f}) {
        Vec3 n{0, side, 0};
        int centre = b.Add({0, hy * side, 0}, n, {0.5f, 0.5f});
        int rim = centre + 1;
        for (int j = 0; j <= slices; ++j) {
            float phi = 2 * kPi * j / slices;
            float cx = std::cos(phi), cz = std::sin(phi);
            b.Add({cx * radius, hy * side, cz * radius}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
        }
        // The same index order serves both caps, as Triangle turns the winding for the one facing
        // the other way.
        for (int j = 0; j < slices; ++j) b.Triangle(centre, rim + j, rim + j + 1);
    }
    return b.Finish("Cylinder");
}

std::unique_ptr<Mesh> MeshPrimitives::Plane(float size, int cells) {
    // At least one cell, since the UVs divide by this count.
    cells = std::max(cells, 1);
    Builder b;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            float u = static_cast<float>(j) / cells, v = static_cast<float>(i) / cells;
            b.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vec3::Up(), {u, v});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // A row holds cells + 1 vertices, so c is the vertex one row on: with 10 cells, i = 1
            // and j = 2 give a = 13 and c = 24.
            int a = i * (cells + 1) + j, c = a + cells + 1;
            b.Quad(a, a + 1, c + 1, c);
        }
    return b.Finish("Plane");
}

std::unique_ptr<Mesh> MeshPrimitives::Quad(float size) {
    Builder b;
    float h = size * 0.5f;
    Vec3 n = Vec3::Back();
    int i0 = b.Add({-h, -h, 0}, n, {0, 0});
    int i1 = b.Add({h, -h, 0}, n, {1, 0});
    int i2 = b.Add({h, h, 0}, n, {1, 1});
    int i3 = b.Add({-h, h, 0}, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
    return b.Finish("Quad");
}

// Matches exactly, including case. The list has to be kept equal to the names Create handles, as
// nothing else ties them together.
bool MeshPrimitives::IsKnown(std::string_view name) {
    for (std::string_view known : {"Cube", "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"})
        if (name == known) return true;
    return false;
}

std::unique_ptr<Mesh> MeshPrimitives::Create(std::string_view name) {
    if (name == "Cube" || name == "Box") return Box();
    if (name == "Sphere" || name == "Capsule") {
        // Each stand-in stays within a quarter of a pixel of the true outline while the bounding
        // radius is at most its number of pixels: a polygon of n sides strays from its circle by
        // 1 - cos(180 / n) of the radius, and a round radius is at most 0.58 of the bounding one.
        struct Level {
            int slices, stacks;
            float radiusPixels;
        };
        // Ordered from finest to coarsest, which the backward loop below relies on.
        constexpr Level kLevels[] = {{16, 10, kLowDetailRadiusPixels}, {12, 6, 12.0f}, {8, 4, 5.0f}};
        auto make = [&](int slices, int stacks) {
            return name == "Sphere" ? Sphere(0.5f, slices, stacks) : Capsule(0.5f, 2.0f, slices, stacks);
        };
        std::unique_ptr<Mesh> mesh = make(24, 16);
        // Built coarsest first: a stand-in cannot be given its own once shared.
        std::shared_ptr<const Mesh> coarser;
        float coarserPixels = 0;
        // Builds 8, 12, then 16 slices; the 12-sided mesh gets the 8-sided one for 5 pixels, the
        // 16-sided gets the 12-sided for 12, and the full mesh gets the 16-sided for 24. The index
        // is signed so that it can pass below zero and end the loop.
        for (int i = static_cast<int>(std::size(kLevels)) - 1; i >= 0; --i) {
            std::unique_ptr<Mesh> level = make(kLevels[i].slices, kLevels[i].stacks);
            // coarserPixels still holds the previous, coarser level's limit here, so it must be
            // updated after this call.
            if (coarser) level->SetLowDetail(std::move(coarser), coarserPixels);
            coarser = std::move(level);
            coarserPixels = kLevels[i].radiusPixels;
        }
        mesh->SetLowDetail(std::move(coarser), coarserPixels);
        return mesh;
    }
    if (name == "Cylinder") return Cylinder();
    if (name == "Plane") return Plane();
    if (name == "Quad") return Quad();
    return nullptr;
}

std::shared_ptr<Mesh> MeshPrimitives::Shared(std::string_view name) {
    // std::less<> allows a lookup by string_view without building a string. The cache keeps its
    // own reference, so a mesh survives when its users let go of it.
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh = Create(name);
    // Unknown names are not stored, so they cannot fill the map; the caller gets null.
    if (mesh) cache.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace engine
