/*
 * Draws small scenes through GlDevice into an offscreen window, reads the finished frame back and
 * compares single pixels with colours worked out by hand. The tests follow one path: place the
 * camera, BeginFrame, submit draws, then Finish ends the frame and returns its image, which
 * PixelAt samples at a world point or At samples at a pixel counted from the bottom left. Render
 * settings such as sun and fog are shared global state, which the fixture resets before each test.
 * Colour limits are sums over red, green and blue, so 0.02 allows about five 8-bit steps in total.
 */
#include <gtest/gtest.h>

#include "engine/render/GlDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/OffscreenFixture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <filesystem>
#include <vector>

using namespace engine;
using namespace render_test;

namespace {

// A flat fan on the floor, like a guard's cone: centre, then rim points turning right.
std::unique_ptr<Mesh> Fan(float radius, float fromDeg, float toDeg) {
    auto m = std::make_unique<Mesh>();
    std::vector<Vec3> v{{0, 0, 0}};
    // The end angle is included: -45 to 45 in steps of 5 gives 19 rim points, so 20 vertices with
    // the centre.
    for (float a = fromDeg; a <= toDeg; a += 5) v.push_back(Quat::AngleAxis(a, Vec3::Up()) * Vec3{0, 0, radius});
    std::vector<int> t;
    // Each triangle joins the centre to two neighbouring rim points. The loop stops one short of
    // the last point because it uses k + 1: with 20 vertices, k runs from 1 to 18 and the last
    // triangle is {0, 18, 19}.
    for (int k = 1; k + 1 < static_cast<int>(v.size()); ++k) t.insert(t.end(), {0, k, k + 1});
    m->MarkDynamic();
    m->SetVertices(v);
    m->SetTriangles(t);
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace

class GlDeviceTest : public OffscreenTest {};

TEST_F(GlDeviceTest, BoxIsDrawnWhereItIsAndBackgroundElsewhere) {
    auto box = MeshPrimitives::Box();
    Material red(ShaderKind::Unlit, Rgb(220, 40, 30));
    device->BeginFrame(camera);
    EXPECT_TRUE(device->DrawMesh(*box, red, Mat4::TRS({1, 1, 0}, Quat::Identity(), Vec3::One())));
    FrameImage img = Finish();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    // The sample point lies inside the box, not on the face that is seen. The line from the camera
    // at z = -10 to (1, 1, 0) crosses the front face, at z = -0.5, at x = y = 0.95, well within
    // its 0.5 to 1.5 span.
    EXPECT_LT(ColorDistance(PixelAt(img, {1, 1, 0}), red.BaseColor()), 0.02f);
    // The box is up and to the right of the centre: the opposite side shows the background.
    EXPECT_LT(ColorDistance(PixelAt(img, {-1, -1, 0}), camera.backgroundColor), 0.02f);
    EXPECT_LT(ColorDistance(img.At(0, 0), camera.backgroundColor), 0.02f);
    EXPECT_LT(ColorDistance(img.At(kWidth - 1, kHeight - 1), camera.backgroundColor), 0.02f);
}

TEST_F(GlDeviceTest, LitSurfacesKeepTheirHueAndFacesTowardsTheSunAreBrighter) {
    auto box = MeshPrimitives::Box();
    Material green(ShaderKind::Lit, Rgb(60, 190, 80));
    camera.position = {0, 3, -6};
    camera.rotation = Quat::Euler(25, 0, 0);
    // The vector is the way the light travels, down and slightly forward. The top face meets it
    // almost head on (cosine about 0.98) while the front face, which looks along -z, catches it at
    // a grazing 0.2, so the top must come out brighter.
    RenderSettings::SetSun(Vec3{0, -1, 0.2f}, Color::White());
    device->BeginFrame(camera);
    device->DrawMesh(*box, green, Mat4::TRS({0, 0, 0}, Quat::Identity(), {2, 2, 2}));
    FrameImage img = Finish();
    // The box is scaled to 2, so its top lies at y = 1 and its front at z = -1. Both sample points
    // sit on those faces.
    Color top = PixelAt(img, {0, 1, -0.3f});
    Color front = PixelAt(img, {0, 0, -1});
    EXPECT_GT(top.g, top.r);
    EXPECT_GT(top.g, top.b);
    EXPECT_GT(front.g, front.r);
    EXPECT_GT(Brightness(top), Brightness(front) + 0.05f);
}

// Every fog mode, white boxes near and far fading to black: each visibility formula at the
// centre of each front face.
TEST_F(GlDeviceTest, FogPullsFarThingsTowardsTheFogColourByItsMode) {
    struct Case {
        const char* what;
        bool enabled;
        FogMode mode;
        // A plain function pointer is enough since none of the lambdas below captures anything.
        float (*visibility)(float distance);
    };
    const Case cases[] = {
        {"no fog", false, FogMode::ExponentialSquared, [](float) { return 1.0f; }},
        {"linear from 5 to 60", true, FogMode::Linear,
         [](float d) { return std::clamp((60.0f - d) / (60.0f - 5.0f), 0.0f, 1.0f); }},
        {"exponential", true, FogMode::Exponential, [](float d) { return std::exp(-0.03f * d); }},
        {"exponential squared", true, FogMode::ExponentialSquared,
         [](float d) { float k = 0.03f * d; return std::exp(-k * k); }},
    };
    auto box = MeshPrimitives::Box();
    Material white(ShaderKind::Unlit, Color::White());
    const Vec3 nearPos{-1.5f, 0, 0}, farPos{6, 6, 40};
    // The centres of the faces turned to the camera: half a unit before the near box, and 2 before
    // the far one, which is scaled to 4. They lie about 9.6 and 48.7 units from the camera, so
    // linear fog should leave about 0.92 and 0.20 of the white.
    const Vec3 nearFace = nearPos + Vec3{0, 0, -0.5f}, farFace = farPos + Vec3{0, 0, -2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every setting is written in every round, so no case inherits a value from the one
        // before. The "no fog" case also gets a real mode, colour and density, which leaves the
        // enabled flag alone to switch the fog off.
        RenderSettings::SetFog(c.enabled);
        RenderSettings::SetFogMode(c.mode);
        RenderSettings::SetFogColor(Color::Black());
        RenderSettings::SetFogDensity(0.03f);
        RenderSettings::SetFogDistances(5, 60);
        device->BeginFrame(camera);
        device->DrawMesh(*box, white, Mat4::TRS(nearPos, Quat::Identity(), Vec3::One()));
        device->DrawMesh(*box, white, Mat4::TRS(farPos, Quat::Identity(), {4, 4, 4}));
        FrameImage img = Finish();
        // White fading to black makes the red channel equal to the visibility itself, so it can be
        // compared with the formula directly.
        for (Vec3 face : {nearFace, farFace})
            EXPECT_NEAR(PixelAt(img, face).r, c.visibility(Vec3::Distance(camera.position, face)), 0.03f);
    }
}

// A software rasteriser pays twice for multisampling, so asking for it "where cheap" gives
// none there and 4 samples on a graphics processor; a number asks for that many.
TEST_F(GlDeviceTest, MultisamplingIsAsAskedAndSmoothsEdges) {
    // glGetString needs a current context, which exists here because SetUp has already created the
    // fixture's device.
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos;
    struct Case {
        int asked;
        int samples;
    };
    // Asking for 1 sample counts as no multisampling and reports 0, the same as asking for 0.
    const Case cases[] = {{0, 0}, {1, 0}, {4, 4}, {GlDeviceOptions::kSamplesWhereCheap, software ? 0 : 4}};
    auto box = MeshPrimitives::Box();
    Material white(ShaderKind::Unlit, Color::White());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        std::string error;
        GlDeviceOptions options;
        options.msaaSamples = c.asked;
        // Each case builds its own device on the fixture's window, because the sample count is an
        // option given at creation. Finish would use the fixture's device, so the frame is ended
        // and read by hand below.
        std::unique_ptr<GlDevice> d = GlDevice::Create(*window, options, error);
        ASSERT_NE(d, nullptr) << error;
        EXPECT_EQ(d->Samples(), c.samples);
        // A tilted box: its edges cross pixels, which multisampling leaves part covered.
        d->BeginFrame(camera);
        d->DrawMesh(*box, white, Mat4::TRS({0, 0, 0}, Quat::Euler(0, 0, 20), {3, 3, 3}));
        d->EndFrame();
        FrameImage img;
        ASSERT_TRUE(d->ReadPixels(img));
        int between = 0;
        for (int i = 0; i < img.width * img.height; ++i) {
            Color p = img.At(i % img.width, i / img.width);
            // A pixel that is neither white nor background must be a blend of the two, which here
            // arises only along the box's edges.
            if (ColorDistance(p, Color::White()) > 0.1f && ColorDistance(p, camera.backgroundColor) > 0.1f) ++between;
        }
        // Without multisampling a pixel is either wholly box or wholly background, so not one
        // blended pixel is allowed.
        if (c.samples > 0) EXPECT_GT(between, 20);
        else EXPECT_EQ(between, 0);
        EXPECT_EQ(d->GlError(), "");
    }
}

TEST_F(GlDeviceTest, TransparentConeBlendsOverTheFloorAndSortsBackToFront) {
    camera.position = {0, 8, -4};
    camera.rotation = Quat::Euler(60, 0, 0);
    auto floor = MeshPrimitives::Plane();
    Material floorMat(ShaderKind::Unlit, Rgb(200, 200, 200));
    auto cone = Fan(3, -45, 45);
    const Color coneColor{1.0f, 0.2f, 0.1f, 0.5f};
    Material coneMat(ShaderKind::Transparent, coneColor);
    auto quad = MeshPrimitives::Quad(2);
    Material nearMat(ShaderKind::Transparent, {0, 0, 1, 0.8f}), farMat(ShaderKind::Transparent, {0, 1, 0, 0.8f});
    // The cone is lifted 0.01 above the floor so that the two surfaces do not compete at equal
    // depth.
    Mat4 lying = Mat4::TRS({0, 0.01f, 0}, Quat::Identity(), Vec3::One());

    device->BeginFrame(camera);
    device->DrawMesh(*cone, coneMat, lying);  // submitted before the floor: the pass order must not matter
    device->DrawMesh(*floor, floorMat, Mat4::Identity());
    // Two upright quads on the left, the near one submitted first.
    Quat faceCamera = Quat::Euler(60, 0, 0);
    // Seen from the camera, the quads are about 7.6 and 8.1 units deep. Submitting the near one
    // first means that plain submission order would blend the green one over it.
    device->DrawMesh(*quad, nearMat, Mat4::TRS({-3, 1, -1}, faceCamera, Vec3::One()));
    device->DrawMesh(*quad, farMat, Mat4::TRS({-3, 1, 0}, faceCamera, Vec3::One()));
    FrameImage img = Finish();

    Color floorColor = floorMat.BaseColor();
    // Half of each colour: red is (0.78 + 1.0) / 2, about 0.89, and green is (0.78 + 0.2) / 2,
    // about 0.49.
    Color expected = Color::Lerp(floorColor, coneColor, coneColor.a);
    EXPECT_LT(ColorDistance(PixelAt(img, {0, 0.01f, 2}), expected), 0.03f);
    EXPECT_LT(ColorDistance(PixelAt(img, {2.5f, 0, -1}), floorColor), 0.03f);  // outside the 90 degree cone
    Color overlap = PixelAt(img, {-3, 1, -1});
    // Blended far to near, the pixel has blue of about 0.83 and green of about 0.19; the opposite
    // order would swap which one dominates.
    EXPECT_GT(overlap.b, overlap.g);  // the nearer blue quad is on top
}

TEST_F(GlDeviceTest, DynamicMeshShowsItsNewShapeNextFrame) {
    camera.position = {0, 10, 0};
    camera.rotation = Quat::Euler(90, 0, 0);
    auto cone = Fan(2, -20, 20);
    Material mat(ShaderKind::Unlit, Rgb(250, 220, 40));
    device->BeginFrame(camera);
    device->DrawMesh(*cone, mat, Mat4::Identity());
    FrameImage first = Finish();
    EXPECT_LT(ColorDistance(PixelAt(first, {0, 0, 1.5f}), mat.BaseColor()), 0.03f);
    // The fan's radius is 2, so this point at 3.5 is bare until the rim is moved out to 4.
    EXPECT_LT(ColorDistance(PixelAt(first, {0, 0, 3.5f}), camera.backgroundColor), 0.03f);

    std::vector<Vec3> longer = cone->Vertices();
    // Vertex 0 is the centre and stays put, so the loop starts at 1. The vertex count does not
    // change, which keeps the existing triangles valid.
    for (size_t i = 1; i < longer.size(); ++i) longer[i] = longer[i] * 2.0f;
    cone->SetVertices(longer);
    cone->RecalculateBounds();
    device->BeginFrame(camera);
    device->DrawMesh(*cone, mat, Mat4::Identity());
    FrameImage second = Finish();
    EXPECT_LT(ColorDistance(PixelAt(second, {0, 0, 3.5f}), mat.BaseColor()), 0.03f);
    // Both frames drew the same mesh object, so the edit must refresh its cached entry and not add
    // a second one.
    EXPECT_EQ(device->MeshesCached(), 1);
}

TEST_F(GlDeviceTest, ScrollingTextureOffsetMovesTheTexture) {
    auto quad = MeshPrimitives::Quad(8);
    Material mat(ShaderKind::Unlit, Color::White());
    mat.SetTexture(Material::kMainTex, ProceduralTexture::Checker(64, 2, Color::Black(), Color::White()));
    // Point filtering keeps each cell's colour pure, without blending towards its neighbours.
    mat.GetTexture(Material::kMainTex)->SetFilter(TextureFilter::Point);
    const Vec3 probe{-2, -2, 0};  // the middle of the bottom-left checker cell
    device->BeginFrame(camera);
    device->DrawMesh(*quad, mat, Mat4::Identity());
    Color before = PixelAt(Finish(), probe);
    // The checker has two cells across, so an offset of 0.5 is exactly one cell: the probe at u =
    // 0.25 now reads u = 0.75, and black turns to white.
    mat.SetTextureOffset(Material::kMainTex, {0.5f, 0});
    device->BeginFrame(camera);
    device->DrawMesh(*quad, mat, Mat4::Identity());
    Color after = PixelAt(Finish(), probe);
    EXPECT_LT(Brightness(before), 0.1f);
    EXPECT_GT(Brightness(after), 2.9f);
}

TEST_F(GlDeviceTest, LinesParticlesAndLabelsShowUp) {
    device->BeginFrame(camera);
    std::vector<Vec3> line{{-3, -3, 0}, {0, -3, 0}, {0, -1, 0}};
    LineStyle style;
    style.startWidth = style.endWidth = 0.4f;
    Material lineMat(ShaderKind::Unlit, Rgb(255, 255, 0));
    EXPECT_TRUE(device->DrawLine(line, style, &lineMat));
    ParticleBatch puffs;
    puffs.Add({2, 2, 0}, 2.0f, Color(0.9f, 1.0f, 0.4f, 1.0f));
    EXPECT_TRUE(device->DrawParticles(puffs));
    TextStyle label;
    label.size = 1.5f;
    label.color = Color::White();
    EXPECT_TRUE(device->DrawText3D(Font::Default(), "HI", Mat4::TRS({0, 3.5f, 0}, Quat::Identity(), Vec3::One()), label));
    FrameImage img = Finish();
    // The first two points are the middles of the two segments. The third, at (-1.5, -2), lies
    // inside the bend and at least one unit from either segment, well clear of the 0.2 half width.
    EXPECT_LT(ColorDistance(PixelAt(img, {-1.5f, -3, 0}), lineMat.BaseColor()), 0.05f);
    EXPECT_LT(ColorDistance(PixelAt(img, {0, -2, 0}), lineMat.BaseColor()), 0.05f);
    EXPECT_LT(ColorDistance(PixelAt(img, {-1.5f, -2, 0}), camera.backgroundColor), 0.03f);
    // A soft puff: nearly its colour in the middle, fading out towards the rim.
    EXPECT_GT(PixelAt(img, {2, 2, 0}).g, 0.85f);
    // The puff is 2 across, so a point 1.1 from its centre is just past the rim.
    EXPECT_LT(ColorDistance(PixelAt(img, {2, 3.1f, 0}), camera.backgroundColor), 0.03f);
    int lit = 0;
    for (float x = -1; x <= 1; x += 0.05f)
        for (float y = 3; y <= 4; y += 0.05f) lit += Brightness(PixelAt(img, {x, y, 0})) > 2.5f;
    EXPECT_GT(lit, 20) << "the label left no white pixels";
}

TEST_F(GlDeviceTest, ScreenSpaceDrawsGoOnTopInPixels) {
    auto box = MeshPrimitives::Box();
    Material red(ShaderKind::Unlit, Rgb(220, 40, 30));
    device->BeginFrame(camera);
    device->DrawRect({10, 10, 60, 40}, Rgb(0, 200, 255), 12);
    // With no texture, the image is filled with its plain colour.
    device->DrawImage(nullptr, {100, 200, 60, 60}, Rgb(255, 255, 255), {FillMethod::Radial360, 0.25f});
    device->DrawImage(nullptr, {100, 100, 60, 20}, Rgb(255, 0, 255), {FillMethod::Horizontal, 0.5f});
    // Textured and plain quads in turn: each keeps its own way of colouring.
    auto green = ProceduralTexture::Gradient(4, 4, Rgb(0, 255, 0), Rgb(0, 255, 0));
    // The tint multiplies the texture: (1, 1, 0.5) times pure green is still pure green, so a pale
    // yellow pixel would mean that the texture was not used. The blue rectangle that follows would
    // turn black if it still picked up the green texture.
    device->DrawImage(green.get(), {140, 10, 30, 30}, Rgb(255, 255, 128));
    device->DrawRect({140, 50, 30, 30}, Rgb(0, 0, 255));
    // Submitted in the middle of the screen-space draws and large enough to fill the view, so its
    // red shows wherever those draws leave a pixel uncovered.
    device->DrawMesh(*box, red, Mat4::TRS({0, 0, 0}, Quat::Identity(), {20, 20, 1}));  // behind everything
    // The pivot {0.5, 1.0} puts the middle of the text's top edge at (90, 300), so the text hangs
    // below y = 300, where the count further down looks for it.
    device->DrawText(Font::Default(), "Level 3", {90, 300}, 24, Color::White(), TextAlignment::Center, {0.5f, 1.0f});
    FrameImage img = Finish();
    EXPECT_LT(ColorDistance(img.At(40, 30), Rgb(0, 200, 255)), 0.02f);
    EXPECT_LT(ColorDistance(img.At(10, 10), red.BaseColor()), 0.05f) << "rounded corner not cut";
    // A quarter of a radial fill clockwise from the top is the top-right quadrant.
    EXPECT_LT(ColorDistance(img.At(145, 245), Color::White()), 0.02f);
    EXPECT_LT(ColorDistance(img.At(115, 215), red.BaseColor()), 0.02f);
    EXPECT_LT(ColorDistance(img.At(115, 245), red.BaseColor()), 0.02f);
    EXPECT_LT(ColorDistance(img.At(110, 110), Rgb(255, 0, 255)), 0.02f);
    // The image spans x from 100 to 160 and is half filled, so the colour stops at 130: 110 is
    // covered and 150 is not.
    EXPECT_LT(ColorDistance(img.At(150, 110), red.BaseColor()), 0.02f);
    EXPECT_LT(ColorDistance(img.At(155, 25), Rgb(0, 255, 0)), 0.02f) << "a textured image lost its texture";
    EXPECT_LT(ColorDistance(img.At(155, 65), Rgb(0, 0, 255)), 0.02f) << "a plain rectangle after it was textured";
    int lit = 0;
    for (int x = 40; x < 140; ++x)
        for (int y = 270; y < 300; ++y) lit += Brightness(img.At(x, y)) > 2.5f;
    EXPECT_GT(lit, 50);
}

TEST_F(GlDeviceTest, ScreenshotIsWrittenTopRowFirst) {
    device->BeginFrame(camera);
    device->DrawRect({0, kHeight - 20.0f, kWidth, 20}, Rgb(255, 0, 0));  // a red band along the top
    FrameImage img = Finish();
    auto path = (std::filesystem::temp_directory_path() / "puffgrove_render_test.png").string();
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path, img, error)) << error;
    int w = 0, h = 0, n = 0;
    // The final 4 makes the loader return four bytes per pixel whatever the file holds, which the
    // row arithmetic below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(data[0], 255);  // first row of the file is the top of the screen
    EXPECT_EQ(data[1], 0);
    const unsigned char* last = data + (static_cast<size_t>(h - 1) * w) * 4;
    // The bottom row shows the background, whose red is 40. A file written upside down would swap
    // this value with the 255 above.
    EXPECT_EQ(last[0], 40);
    stbi_image_free(data);
    std::remove(path.c_str());

    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/x.png", img, error));
    // The message has to name the path that could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    // This path was written successfully above, so the refusal can only come from the empty image.
    EXPECT_FALSE(Screenshot::WritePng(path, FrameImage{}, error));
}

// Frames ask GL for its error only now and then (asking stalls the driver); GL keeps an error
// until asked, and the device asks once more when read, so no frame's error goes unreported.
class GlErrorTest : public OffscreenTest {
protected:
    // Replaces the fixture's check that no GL error is left, which would fail here by design.
    void TearDown() override {}  // the error is made on purpose
};

TEST_F(GlErrorTest, AnErrorMadeInAnyFrameIsReportedWhenAskedAndTheFirstIsKept) {
    device->BeginFrame(camera);
    device->EndFrame();
    // A clean frame first, so the error found later must come from the calls below.
    EXPECT_EQ(device->GlError(), "");

    glEnable(0x7fff);  // not a capability: GL_INVALID_ENUM
    device->BeginFrame(camera);
    device->EndFrame();
    // Made outside any frame and after the last EndFrame, so only the check done on reading can
    // come across it.
    glLineWidth(-1.0f);  // GL_INVALID_VALUE, after the first
    EXPECT_NE(device->GlError().find("GL error 0x0500"), std::string::npos) << device->GlError();
    // Reading does not clear the message: a second call still gives 0x0500 (GL_INVALID_ENUM), not
    // the later 0x0501.
    EXPECT_NE(device->GlError().find("GL error 0x0500"), std::string::npos) << "the first error is kept";
}
