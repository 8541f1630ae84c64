#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderDevice.h"

#include <memory>
#include <vector>

using namespace engine;

namespace {

// Keeps the meshes it is asked to draw, to see which stand-in was chosen.
class RecordingDevice final : public RenderDevice {
public:
    int ScreenWidth() const override { return 540; }
    int ScreenHeight() const override { return 960; }
    std::vector<const Mesh*> submitted;

protected:
    void SubmitMesh(const Mesh& mesh, const Material&, const Mat4&, const Bounds&) override { submitted.push_back(&mesh); }
};

}  // namespace

// The default camera is at the origin looking along +z with a 60 degree view over 960 pixels: a
// unit sphere's bounding radius (0.87) covers 720 / distance pixels, a capsule's (1.22) 1018.
TEST(RenderDeviceTest, RoundPrimitivesSmallOnScreenAreDrawnWithTheirCoarseStandIns) {
    struct Case {
        const char* what;
        const char* primitive;
        float distance;
        float scale;
        int level;  // 0 the mesh itself, 1 its stand-in, 2 the stand-in's own, ...
    };
    const Case cases[] = {
        {"sphere near", "Sphere", 10, 1, 0},
        {"sphere far (18 pixels)", "Sphere", 40, 1, 1},
        {"sphere farther (9 pixels)", "Sphere", 80, 1, 2},
        {"sphere a speck (3.6 pixels)", "Sphere", 200, 1, 3},
        {"capsule far (12.7 pixels)", "Capsule", 80, 1, 1},
        {"capsule farther (8.5 pixels)", "Capsule", 120, 1, 2},
        {"capsule at middle distance (taller bounds)", "Capsule", 40, 1, 0},
        {"big sphere far", "Sphere", 40, 3, 0},
        {"sphere reaching the near plane", "Sphere", 0.5f, 1, 0},
    };
    Material material(ShaderKind::Lit, Color::White());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(c.primitive);
        const Mesh* expected = mesh.get();
        for (int i = 0; i < c.level; ++i) {
            expected = expected->LowDetail();
            ASSERT_NE(expected, nullptr);
        }
        RecordingDevice device;
        device.BeginFrame(CameraView{});
        ASSERT_TRUE(device.DrawMesh(*mesh, material, Mat4::TRS({0, 0, c.distance}, Quat::Identity(), Vec3::One() * c.scale)));
        device.EndFrame();
        ASSERT_EQ(device.submitted.size(), 1u);
        EXPECT_EQ(device.submitted[0], expected);
    }
}

// Every stand-in down the chain keeps the shape's bounds with clearly fewer triangles, and is
// meant for a smaller size than the one above it.
TEST(RenderDeviceTest, CoarseStandInsHaveTheSameBoundsAndFewerTriangles) {
    for (const char* name : {"Sphere", "Capsule"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(name);
        int levels = 0;
        for (const Mesh* finer = mesh.get(); const Mesh* coarse = finer->LowDetail(); finer = coarse, ++levels) {
            SCOPED_TRACE(levels);
            EXPECT_LT(coarse->Triangles().size() * 3, finer->Triangles().size() * 2);
            EXPECT_NEAR(Vec3::Distance(coarse->GetBounds().center, mesh->GetBounds().center), 0.0f, 1e-5f);
            EXPECT_NEAR(Vec3::Distance(coarse->GetBounds().extents, mesh->GetBounds().extents), 0.0f, 1e-5f);
            if (coarse->LowDetail()) {
                EXPECT_LT(coarse->LowDetailRadiusPixels(), finer->LowDetailRadiusPixels());
            }
        }
        EXPECT_EQ(levels, 3);
    }
}

// A stand-in only matches the shape it was made for: once the mesh is edited or copied (to be
// edited), it is drawn as itself however small.
TEST(RenderDeviceTest, EditedOrCopiedMeshesDropTheirStandIn) {
    Material material(ShaderKind::Lit, Color::White());
    std::unique_ptr<Mesh> edited = MeshPrimitives::Create("Sphere");
    std::vector<Vec3> squashed = edited->Vertices();
    for (Vec3& v : squashed) v.y *= 0.2f;
    edited->SetVertices(squashed);
    std::unique_ptr<Mesh> original = MeshPrimitives::Create("Sphere");
    Mesh copy(*original);
    Mesh assigned;
    assigned = *original;
    for (const Mesh* mesh : {static_cast<const Mesh*>(edited.get()), static_cast<const Mesh*>(&copy),
                             static_cast<const Mesh*>(&assigned)}) {
        EXPECT_EQ(mesh->LowDetail(), nullptr);
        RecordingDevice device;
        device.BeginFrame(CameraView{});
        ASSERT_TRUE(device.DrawMesh(*mesh, material, Mat4::TRS({0, 0, 60}, Quat::Identity(), Vec3::One())));
        device.EndFrame();
        ASSERT_EQ(device.submitted.size(), 1u);
        EXPECT_EQ(device.submitted[0], mesh);
    }
    EXPECT_NE(original->LowDetail(), nullptr);
}
