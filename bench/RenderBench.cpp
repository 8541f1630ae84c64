// One frame of a level-sized scene drawn offscreen: 200 lit boxes (walls, crates, people), 10
// transparent floor cones, 2000 particles and a HUD of bars, buttons and text.

#include <benchmark/benchmark.h>

#include "engine/render/GlDevice.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Holds everything one frame needs, built once without random numbers, so each benchmark draws the
// same picture. Draw takes any render device, which lets the real and the null renderer be
// compared on equal work.
struct LevelScene {
    std::unique_ptr<Mesh> box = MeshPrimitives::Box();
    std::unique_ptr<Mesh> floor = MeshPrimitives::Plane();
    std::vector<Mat4> boxes;
    std::vector<std::unique_ptr<Mesh>> cones;
    std::vector<Mat4> coneAt;
    ParticleBatch particles;
    Material wall{ShaderKind::Lit, {0.48f, 0.65f, 0.85f, 1}};
    Material ground{ShaderKind::Lit, {0.95f, 0.89f, 0.78f, 1}};
    Material cone{ShaderKind::Transparent, {1.0f, 0.93f, 0.4f, 0.45f}};
    CameraView camera;

    LevelScene() {
        ground.SetTexture(Material::kMainTex, ProceduralTexture::Checker(128, 2, Color::White(), {0.9f, 0.86f, 0.8f, 1}));
        ground.SetTextureScale(Material::kMainTex, {6, 6});
        for (int i = 0; i < 200; ++i) {
            // Lays out 10 rows of 20: box 0 is at (-15, -5) and box 199 at (15.4, 22).
            float x = static_cast<float>(i % 20) * 1.6f - 15.0f, z = static_cast<float>(i / 20) * 3.0f - 5.0f;
            // Multiplying by 37 scatters the angles between 0 and 89 degrees without a random
            // generator; box 3, for example, gets 111 % 90 = 21.
            boxes.push_back(Mat4::TRS({x, 1, z}, Quat::Euler(0, static_cast<float>(i * 37 % 90), 0), {1.2f, 2, 0.4f}));
        }
        for (int c = 0; c < 10; ++c) {
            // A 90 degree guard cone, one ray per degree, rebuilt every frame like the real ones.
            auto m = std::make_unique<Mesh>();
            m->MarkDynamic();
            std::vector<Vec3> v{{0, 0, 0}};
            // The tip plus 91 rim points, both ends included, makes 92 vertices.
            for (int a = -45; a <= 45; ++a) v.push_back(Quat::AngleAxis(static_cast<float>(a), Vec3::Up()) * Vec3{0, 0, 4});
            std::vector<int> t;
            // A fan of triangles around vertex 0, each joining two neighbouring rim points. The
            // test on k + 1 stops at the last pair, (90, 91), which gives 90 triangles.
            for (int k = 1; k + 1 < static_cast<int>(v.size()); ++k) t.insert(t.end(), {0, k, k + 1});
            m->SetVertices(v);
            m->SetTriangles(t);
            m->RecalculateNormals();
            m->RecalculateBounds();
            cones.push_back(std::move(m));
            // The height of 0.02 lifts the cones just off the floor at 0, so the two surfaces do
            // not fight for the same depth.
            coneAt.push_back(Mat4::TRS({c * 3.0f - 13.5f, 0.02f, 4}, Quat::Euler(0, c * 36.0f, 0), Vec3::One()));
        }
        for (int i = 0; i < 2000; ++i) {
            // The radius runs from 0.3 to just under 2.8, repeating every 97 particles, while the
            // angle keeps turning.
            float a = i * 0.61f, r = 0.3f + static_cast<float>(i % 97) / 97.0f * 2.5f;
            particles.Add({std::cos(a) * r, 0.4f + static_cast<float>(i % 13) * 0.1f, std::sin(a) * r}, 0.3f,
                          {0.75f, 0.9f, 0.35f, 0.35f});
        }
        camera.position = {0, 18, -16};
        camera.rotation = Quat::Euler(50, 0, 0);
        camera.fieldOfView = 50;
        // The fog settings are static, so they belong to the process and not to this scene.
        RenderSettings::SetFog(true);
        RenderSettings::SetFogDensity(0.02f);
    }

    // The order matters for blending: the solid floor and boxes come first, the see-through cones
    // and particles are laid over them, and the HUD goes on top.
    void Draw(RenderDevice& d) {
        d.BeginFrame(camera);
        d.DrawMesh(*floor, ground, Mat4::TRS({0, 0, 10}, Quat::Identity(), {4, 1, 4}));
        for (const Mat4& m : boxes) d.DrawMesh(*box, wall, m);
        for (size_t c = 0; c < cones.size(); ++c) {
            cones[c]->UploadMeshData();  // the cones change every frame
            d.DrawMesh(*cones[c], cone, coneAt[c]);
        }
        d.DrawParticles(particles);
        const float w = static_cast<float>(d.ScreenWidth()), h = static_cast<float>(d.ScreenHeight());
        d.DrawRect({20, h - 80, w - 40, 56}, {1, 1, 1, 0.85f}, 28);
        // The fill sits 6 units inside the bar and covers 60% of the inner width: on a screen 1280
        // wide that is 0.6 * 1228, about 737.
        d.DrawImage(nullptr, {26, h - 74, (w - 52) * 0.6f, 44}, {0.55f, 0.82f, 0.43f, 1}, {FillMethod::Horizontal, 1}, 22);
        d.DrawText(Font::Default(), "Level 12", {w / 2, h - 100}, 40, Color::White(), TextAlignment::Center, {0.5f, 1});
        d.DrawText(Font::Default(), "3/5", {w - 30, h - 150}, 32, Color::White(), TextAlignment::Right, {1, 1});
        d.DrawRect({w - 190, 60, 150, 150}, {1, 1, 1, 0.9f}, 75);
        d.DrawImage(nullptr, {w - 180, 70, 130, 130}, {1, 0.72f, 0.3f, 1}, {FillMethod::Radial360, 0.7f}, 65);
        d.DrawRect({40, 60, 180, 180}, {1, 1, 1, 0.25f}, 90);
        d.DrawRect({95, 115, 70, 70}, {1, 1, 1, 0.8f}, 35);
        d.EndFrame();
    }
};

void BM_RenderLevelFrameGl(benchmark::State& state) {
    // The window is kept across runs and sample counts, so it is opened only once; after a failure
    // the next run tries again.
    static std::unique_ptr<Window> window;
    std::string error;
    if (!window) window = Window::Open(WindowOptions{}, error);
    if (!window) {
        state.SkipWithError(("no GL ES window: " + error).c_str());
        return;
    }
    GlDeviceOptions options;
    options.msaaSamples = static_cast<int>(state.range(0));
    // The sample count is fixed when the device is created, so each run makes its own. The scene
    // is declared later and therefore destroyed earlier, while the device still exists.
    auto device = GlDevice::Create(*window, options, error);
    if (!device) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return;
    }
    LevelScene scene;
    scene.Draw(*device);  // first frame uploads meshes and textures
    device->Finish();
    for (auto _ : state) {
        scene.Draw(*device);
        device->Finish();
    }
    state.counters["drawCalls"] = device->DrawCallsLastFrame();
    state.SetLabel(std::to_string(device->ScreenWidth()) + "x" + std::to_string(device->ScreenHeight()) + " msaa " +
                   std::to_string(options.msaaSamples));
}
// The arguments are the MSAA sample counts: none, then four.
BENCHMARK(BM_RenderLevelFrameGl)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

// What the same frame costs a headless run: culling and bookkeeping only.
void BM_RenderLevelFrameNull(benchmark::State& state) {
    // Needs no window, so it also runs on a machine without a display.
    NullRenderer device;
    LevelScene scene;
    for (auto _ : state) scene.Draw(device);
}
BENCHMARK(BM_RenderLevelFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
