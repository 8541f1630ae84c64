#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Vec3 FaceNormal(const Mesh& m, size_t t) {
    const auto& v = m.Vertices();
    const auto& i = m.Triangles();
    return Vec3::Cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
}

}  // namespace

// A flat fan like the floor cones: centre plus rim points turning right, seen from above.
TEST(MeshTest, FanClockwiseFromAboveGetsUpNormalsAndFlatBounds) {
    Mesh m;
    std::vector<Vec3> v{{0, 0, 0}, {0, 0, 2}, {1.414f, 0, 1.414f}, {2, 0, 0}, {5, 0, 5}};  // last one unused
    m.SetVertices(v);
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}));
    m.RecalculateNormals();
    m.RecalculateBounds();
    ASSERT_EQ(m.Normals().size(), v.size());
    for (int i = 0; i < 4; ++i) ExpectNear(m.Normals()[i], Vec3::Up());
    // Unused vertices still count in the bounds, and get a usable normal.
    ExpectNear(m.Normals()[4], Vec3::Up());
    ExpectNear(m.GetBounds().Min(), {0, 0, 0});
    ExpectNear(m.GetBounds().Max(), {5, 0, 5});
}

TEST(MeshTest, SharedVertexNormalIsAreaWeightedAverage) {
    // Vertex 0 is shared by a floor triangle of area 2 and a wall triangle of area 0.5.
    Mesh m;
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2, 0, 3, 4}));
    m.RecalculateNormals();
    Vec3 floor = Vec3::Cross(Vec3{0, 0, 2}, Vec3{2, 0, 0});
    Vec3 wall = Vec3::Cross(Vec3{0, 1, 0}, Vec3{1, 0, 0});
    ExpectNear(m.Normals()[0], (floor + wall).Normalized());
    ExpectNear(m.Normals()[3], wall.Normalized());
}

TEST(MeshTest, DegenerateTrianglesLeaveNormalsUsable) {
    Mesh m;
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2, 0, 0, 0}));
    m.RecalculateNormals();
    for (Vec3 n : m.Normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-5f);
}

TEST(MeshTest, RejectsTrianglesThatDoNotFitTheVertices) {
    Mesh m;
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 2, 1}));
    const std::vector<std::vector<int>> bad{{0, 1, 3}, {0, 1}, {-1, 0, 1}};
    for (const auto& t : bad) {
        EXPECT_FALSE(m.SetTriangles(t));
        EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 2, 1}));
    }
    // Shrinking the vertices afterwards makes the old list invalid, which renderers check.
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(m.IndicesValid());
}

TEST(MeshTest, TangentsFollowIncreasingU) {
    auto plane = MeshPrimitives::Plane();
    for (size_t i = 0; i < plane->Tangents().size(); ++i) {
        Tangent t = plane->Tangents()[i];
        ExpectNear({t.x, t.y, t.z}, Vec3::Right());
        // Bitangent cross(n, t) * w must run along increasing v, which is +z on the plane.
        Vec3 bitangent = Vec3::Cross(plane->Normals()[i], {t.x, t.y, t.z}) * t.w;
        ExpectNear(bitangent, Vec3::Forward());
    }
}

// Tangents that follow the mesh are, at every read, what an explicit pass gives the mesh as it
// is then, to the bit; reading changes nothing else.
TEST(MeshTest, TangentsThatFollowTheMeshMatchAnExplicitPassAtEveryRead) {
    // A bent strip: two quads at an angle, UVs running along it, one vertex without a triangle.
    Mesh m;
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 2}, {1, 1, 2}, {4, 4, 4}});
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
    m.SetUVs(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}, {0, 0}});
    m.RecalculateNormals();
    const uint64_t before = m.Version();
    m.FollowTangents();
    EXPECT_TRUE(m.TangentsFollow());
    EXPECT_GT(m.Version(), before);

    struct Step {
        const char* name;
        void (*change)(Mesh&);
    };
    const Step kSteps[] = {
        {"as set", [](Mesh&) {}},
        {"read again", [](Mesh&) {}},
        {"a vertex moved", [](Mesh& x) {
             std::vector<Vec3> v = x.Vertices();
             v[5] = {1.5f, 0.5f, 2.5f};
             x.SetVertices(v);
         }},
        {"normals worked out again", [](Mesh& x) { x.RecalculateNormals(); }},
        {"UVs mirrored", [](Mesh& x) {
             std::vector<Vec2> uv = x.UVs();
             for (Vec2& t : uv) t.x = 1 - t.x;
             x.SetUVs(uv);
         }},
        // Without normals the pass works with those it would make, and stores none.
        {"normals dropped", [](Mesh& x) { x.SetNormals({}); }},
        // Triangles left pointing past the vertices: the normals pass writes zeros, a change too.
        {"cut short, normals worked out again", [](Mesh& x) {
             x.SetVertices(std::vector<Vec3>(x.Vertices().begin(), x.Vertices().begin() + 4));
             x.SetNormals(std::vector<Vec3>(4, Vec3{0, 0, 1}));
             (void)x.Tangents();
             x.RecalculateNormals();
         }},
        {"triangles dropped", [](Mesh& x) { x.SetTriangles({}); }},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        step.change(m);
        const std::vector<Vec3> normals = m.Normals();
        const uint64_t version = m.Version();
        const std::vector<Tangent> read = m.Tangents();
        Mesh explicitPass(m);
        explicitPass.SetTangents({});
        explicitPass.RecalculateTangents();
        EXPECT_EQ(read, explicitPass.Tangents());
        EXPECT_EQ(read.size(), m.Vertices().size());
        EXPECT_EQ(m.Normals(), normals);
        EXPECT_EQ(m.Version(), version);
    }
    // Copies follow too.
    Mesh copy(m);
    EXPECT_TRUE(copy.TangentsFollow());
    copy.SetVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    copy.SetTriangles(std::vector<int>{0, 1, 2});
    copy.SetUVs(std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}});
    EXPECT_EQ(copy.Tangents().size(), 3u);
    EXPECT_NEAR(copy.Tangents()[0].x, 1, 1e-6f);
}

// An explicit pass, tangents set by hand or a cleared mesh keep what they hold until told again.
TEST(MeshTest, TangentsStopFollowingWhenSetWorkedOutOrCleared) {
    struct Case {
        const char* name;
        void (*stop)(Mesh&);
    };
    const Case kCases[] = {
        {"set", [](Mesh& x) { x.SetTangents(std::vector<Tangent>(x.Vertices().size(), Tangent{0, 0, 1, -1})); }},
        {"worked out", [](Mesh& x) { x.RecalculateTangents(); }},
        {"cleared", [](Mesh& x) { x.Clear(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto m = MeshPrimitives::Create("Quad");
        m->FollowTangents();
        c.stop(*m);
        EXPECT_FALSE(m->TangentsFollow());
        const std::vector<Tangent> held = m->Tangents();
        std::vector<Vec3> turned = m->Vertices();
        for (Vec3& v : turned) v = {v.z, v.y, v.x};
        m->SetVertices(turned);
        EXPECT_EQ(m->Tangents(), held);
    }
}

TEST(MeshTest, EveryEditBumpsTheVersionAndCopiesAreDistinct) {
    Mesh m;
    auto v0 = m.Version();
    m.SetVertices(std::vector<Vec3>{{0, 0, 0}});
    auto v1 = m.Version();
    m.UploadMeshData();
    EXPECT_LT(v0, v1);
    EXPECT_LT(v1, m.Version());
    Mesh copy(m);
    EXPECT_NE(copy.Id(), m.Id());
    EXPECT_EQ(copy.Vertices(), m.Vertices());
}

struct PrimitiveCase {
    const char* name;
    Vec3 size;  // expected bounds size
    bool closed;
};

TEST(MeshPrimitivesTest, ShapesFaceOutwardWithUnitNormalsAndKnownSize) {
    const PrimitiveCase cases[] = {{"Cube", {1, 1, 1}, true},     {"Sphere", {1, 1, 1}, true},
                                   {"Capsule", {1, 2, 1}, true},  {"Cylinder", {1, 2, 1}, true},
                                   {"Plane", {10, 0, 10}, false}, {"Quad", {1, 1, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = MeshPrimitives::Create(c.name);
        ASSERT_NE(mesh, nullptr);
        ExpectNear(mesh->GetBounds().Size(), c.size, 1e-3f);
        ExpectNear(mesh->GetBounds().center, Vec3::Zero(), 1e-3f);
        ASSERT_TRUE(mesh->IndicesValid());
        ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        for (Vec3 n : mesh->Normals()) EXPECT_NEAR(n.Length(), 1.0f, 1e-4f);
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            Vec3 face = FaceNormal(*mesh, i);
            Vec3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            if (c.closed) EXPECT_GT(Vec3::Dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
            else if (std::string(c.name) == "Plane") EXPECT_GT(face.y, 0.0f);
            else EXPECT_LT(face.z, 0.0f);  // the quad faces -z
        }
    }
    EXPECT_EQ(MeshPrimitives::Create("Teapot"), nullptr);
    EXPECT_EQ(MeshPrimitives::Shared("Cube"), MeshPrimitives::Shared("Cube"));
}
