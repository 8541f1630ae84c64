/*
 * Checks a tangent pass made for flat fans against the general tangent pass of Mesh. MakeFan
 * builds the geometry, Reference runs it through a Mesh, and the tests compare the two results
 * vertex by vertex. SetUp takes the UVs and the triangle count once; after that Compute may be
 * called repeatedly with new vertex positions, writing into a vector already sized to the vertex
 * count. Compute returns false for a fan it does not handle.
 */
#include "game/player/FlatFanTangents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {
// Lets gtest print a tangent's components when a comparison fails. It is found by
// argument-dependent lookup, so it has to sit in the namespace of Tangent.
void PrintTo(const Tangent& t, std::ostream* os) { *os << "(" << t.x << ", " << t.y << ", " << t.z << ", " << t.w << ")"; }
}  // namespace engine

using namespace engine;
using Brindle::Puffgrove::FlatFanTangents;

namespace {

constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

// A level fan as the arc mesh lays it out: the centre, then one rim vertex per ray at the
// ray's distance, UVs from the ray's direction, triangles (0, k, k + 1) and a last, empty one;
// `spare` vertices past the rim that no triangle uses.
struct Fan {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    // Triangles that span two rays: rays - 1, or 0 with fewer than two rays. The empty last one is
    // not counted.
    size_t fanTriangles = 0;
};

Fan MakeFan(float start, float step, const std::vector<float>& distances, size_t spare = 0, float height = 0.3f) {
    Fan fan;
    fan.vertices.push_back({0, height, 0});
    fan.uv.push_back({0.5f, 0.5f});
    for (size_t i = 0; i < distances.size(); ++i) {
        // Angles are in degrees from +z towards +x. Angle 0 gives the direction (0, 0, 1) and the
        // UV (0.5, 1); the UV ignores the distance, so a shortened ray keeps it.
        const float a = (start + step * static_cast<float>(i)) * kDeg2Rad;
        const Vec3 d{std::sin(a), 0, std::cos(a)};
        fan.vertices.push_back({d.x * distances[i], height, d.z * distances[i]});
        fan.uv.push_back({(d.x + 1) * 0.5f, (d.z + 1) * 0.5f});
    }
    for (size_t i = 0; i < spare; ++i) {
        fan.vertices.push_back({0, height, 0});
        fan.uv.push_back({0, 0});
    }
    const int rays = static_cast<int>(distances.size());
    // Every index starts at 0 and the loop below fills all triples but the last. Three rays give
    // (0, 1, 2), (0, 2, 3) and (0, 0, 0).
    fan.triangles.assign(static_cast<size_t>(rays) * 3, 0);
    for (int k = 1; k < rays; ++k) {
        fan.triangles[static_cast<size_t>(k - 1) * 3 + 1] = k;
        fan.triangles[static_cast<size_t>(k - 1) * 3 + 2] = k + 1;
    }
    fan.fanTriangles = rays > 1 ? static_cast<size_t>(rays) - 1 : 0;
    return fan;
}

std::vector<float> Distances(size_t rays, float radius, std::mt19937& rng, float hitShare) {
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<float> d(rays);
    // A stopped ray ends between 5% and 100% of the radius, so 0.6 to 12 for a radius of 12; the
    // others keep the full radius.
    for (float& v : d) v = u(rng) < hitShare ? radius * (0.05f + 0.95f * u(rng)) : radius;
    return d;
}

// What the mesh's own passes give the same fan.
std::vector<Tangent> Reference(const Fan& fan) {
    Mesh mesh;
    mesh.SetVertices(fan.vertices);
    mesh.SetTriangles(fan.triangles);
    mesh.SetUVs(fan.uv);
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    return mesh.Tangents();
}

}  // namespace

TEST(FlatFanTangents, MatchTheMeshsOwnPassOnLevelFans) {
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        Fan fan;
    };
    std::vector<float> centred(40, 0.0f);
    std::vector<float> tiny(40);
    // Distances run 0, 1e-6, 2e-6 and repeat, which mixes triangles of no area with extremely thin
    // ones.
    for (size_t i = 0; i < tiny.size(); ++i) tiny[i] = 1e-6f * static_cast<float>(i % 3);
    // The entries are evaluated in order and draw from one generator, so adding a random case
    // changes the distances of those after it.
    const Case kCases[] = {
        {"open cone", MakeFan(-45, 1, std::vector<float>(91, 12.0f))},
        {"cone cut by walls", MakeFan(-45, 1, Distances(91, 12, rng, 0.6f))},
        {"every ray stopped", MakeFan(-45, 2, Distances(46, 12, rng, 1.0f))},
        {"open disc", MakeFan(0, 1, std::vector<float>(361, 2.5f))},
        {"disc cut by walls", MakeFan(0, 3, Distances(121, 1.7f, rng, 0.5f))},
        {"turned, coarse, with spare vertices", MakeFan(130, 7, Distances(29, 5, rng, 0.4f), 3)},
        {"rays stopped at the centre", MakeFan(-20, 1, centred)},
        {"rays stopped a hair from the centre", MakeFan(-20, 1, tiny)},
        {"one ray", MakeFan(0, 1, {2.5f}, 1)},
        {"two rays", MakeFan(0, 10, {2.5f, 1.0f})},
        {"no rays", MakeFan(0, 1, {}, 1)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlatFanTangents pass;
        pass.SetUp(c.fan.uv, c.fan.fanTriangles);
        std::vector<Tangent> got(c.fan.vertices.size());
        ASSERT_TRUE(pass.Compute(c.fan.vertices, got));
        const std::vector<Tangent> want = Reference(c.fan);
        ASSERT_EQ(got.size(), want.size());
        // EXPECT_EQ allows no tolerance of its own, and the loop covers the centre and the spare
        // vertices as well as the rim.
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
    }
}

TEST(FlatFanTangents, FollowTheVerticesFromCallToCall) {
    std::mt19937 rng(11);
    Fan fan = MakeFan(-45, 1, Distances(91, 12, rng, 0.5f));
    FlatFanTangents pass;
    pass.SetUp(fan.uv, fan.fanTriangles);
    // The same output vector serves all three rounds, so values left from an earlier round would
    // show as differences.
    std::vector<Tangent> got(fan.vertices.size());
    for (int round = 0; round < 3; ++round) {
        // The UVs stay those set up; the rim moves.
        Fan moved = MakeFan(-45, 1, Distances(91, 12, rng, 0.5f));
        moved.uv = fan.uv;
        ASSERT_TRUE(pass.Compute(moved.vertices, got));
        const std::vector<Tangent> want = Reference(moved);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << round << " " << i;
    }
}

TEST(FlatFanTangents, RefuseAFanWithAFacePointingDown) {
    // A rim that doubles back: the triangle between rays 5 and 6 is wound the other way.
    Fan fan = MakeFan(-45, 10, std::vector<float>(10, 3.0f));
    // Ray k is vertex k, counted from 1. The swap turns triangle (0, 5, 6) over while its
    // neighbours keep their winding.
    std::swap(fan.vertices[5], fan.vertices[6]);
    FlatFanTangents pass;
    pass.SetUp(fan.uv, fan.fanTriangles);
    std::vector<Tangent> got(fan.vertices.size());
    EXPECT_FALSE(pass.Compute(fan.vertices, got));
}

TEST(FlatFanTangents, ATriangleWithoutUvAreaAddsNothing) {
    // Rays 3 and 4 share one UV, so their triangle maps to no area.
    Fan fan = MakeFan(-30, 10, {2, 1.5f, 2, 1, 2, 2, 0.5f});
    // Triangle (0, 3, 4) now has two equal UV corners. A tangent divided by its UV area would not
    // be finite, whereas (0, 2, 3) and (0, 4, 5) still count.
    fan.uv[4] = fan.uv[3];
    FlatFanTangents pass;
    pass.SetUp(fan.uv, fan.fanTriangles);
    std::vector<Tangent> got(fan.vertices.size());
    ASSERT_TRUE(pass.Compute(fan.vertices, got));
    const std::vector<Tangent> want = Reference(fan);
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << i;
}
