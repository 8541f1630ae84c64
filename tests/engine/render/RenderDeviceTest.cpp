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
// unit sphere's bounding radius (0.87) covers 720 / distance pixels.
TEST(RenderDeviceTest, RoundPrimitivesSmallOnScreenAreDrawnWithTheirCoarseStandIn) {
    enum class Expect { Full, Coarse };
    struct Case {
        const char* what;
        const char* primitive;
        float distance;
        float scale;
        Expect expect;
    };
    const Case cases[] = {
        {"sphere near", "Sphere", 10, 1, Expect::Full},
        {"sphere far", "Sphere", 40, 1, Expect::Coarse},
        {"capsule far", "Capsule", 80, 1, Expect::Coarse},
        {"capsule at middle distance (taller bounds)", "Capsule", 40, 1, Expect::Full},
        {"big sphere far", "Sphere", 40, 3, Expect::Full},
        {"sphere reaching the near plane", "Sphere", 0.5f, 1, Expect::Full},
    };
    Material material(ShaderKind::Lit, Color::White());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(c.primitive);
        ASSERT_NE(mesh->LowDetail(), nullptr);
        RecordingDevice device;
        device.BeginFrame(CameraView{});
        ASSERT_TRUE(device.DrawMesh(*mesh, material, Mat4::TRS({0, 0, c.distance}, Quat::Identity(), Vec3::One() * c.scale)));
        device.EndFrame();
        ASSERT_EQ(device.submitted.size(), 1u);
        EXPECT_EQ(device.submitted[0], c.expect == Expect::Full ? mesh.get() : mesh->LowDetail());
    }
}

TEST(RenderDeviceTest, CoarseStandInHasTheSameBoundsAndFewerTriangles) {
    for (const char* name : {"Sphere", "Capsule"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Mesh> mesh = MeshPrimitives::Create(name);
        const Mesh* coarse = mesh->LowDetail();
        ASSERT_NE(coarse, nullptr);
        EXPECT_LT(coarse->Triangles().size() * 2, mesh->Triangles().size());
        EXPECT_NEAR(Vec3::Distance(coarse->GetBounds().center, mesh->GetBounds().center), 0.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Distance(coarse->GetBounds().extents, mesh->GetBounds().extents), 0.0f, 1e-5f);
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
