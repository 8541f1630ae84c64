/*
 * Runs the render system over small scenes and checks what is drawn, which objects are told they
 * came into view, and what loading render content reports. Most tests are headless: a RenderWorld
 * joins a RenderSystem on a NullRenderer to a TestWorld, a frame is run, and the result is read
 * from the shared log or from the components. One test draws on an offscreen device and reads
 * pixels back. The content tests first write material files under a temporary root and then load
 * scene text that names them, so the files have to exist before the load.
 */
#include <gtest/gtest.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <fstream>

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// The entry starts with the object's name, so an object called "Box" logs "Box.Visible", the
// string the tests count.
class VisibilityProbe : public Behaviour {
public:
    void OnBecameVisible() override { Log().Add(Object().Name() + ".Visible"); }
};

// A runtime whose frames render through `device`, with a main camera at (0, 0, -10) looking +z.
struct RenderWorld {
    // The device is taken by reference and stays with the caller, who has to keep it alive for as
    // long as this world.
    explicit RenderWorld(RenderDevice& device) : system(device) {
        Log().Clear();  // the log is process-wide; each test counts only its own entries
        world.runtime.AddSystem(&system);
        SceneObject& cam = world.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
    }
    // Makes an object with all it takes to be drawn and to report its visibility. Without a
    // material the renderer is left as it was created, which is enough for tests that only watch
    // visibility.
    SceneObject& Box(const std::string& name, Vec3 position, std::shared_ptr<Material> material = nullptr) {
        SceneObject& o = world.Create(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<MeshFilter>().SetMesh(MeshPrimitives::Shared("Cube"));
        auto& r = o.AddComponent<MeshRenderer>();
        if (material) r.SetMaterial(std::move(material));
        o.AddComponent<VisibilityProbe>();
        return o;
    }
    // Members are destroyed in reverse order of declaration, so moving this below `world` would
    // leave the runtime calling a system that is already gone.
    RenderSystem system;  // outlives the runtime, which calls it while unloading
    TestWorld world;
    Camera* camera = nullptr;
};

}  // namespace

// The event marks the change from unseen to seen, not each visible frame: three frames in view add
// one entry, and leaving and coming back adds the second.
TEST(RenderSystemTest, BecameVisibleFiresOnEachEntryIntoView) {
    NullRenderer device;
    RenderWorld w(device);
    SceneObject& box = w.Box("Box", {0, 0, -30});  // behind the camera
    w.world.Frame();
    EXPECT_EQ(Log().Count("Box.Visible"), 0);
    EXPECT_FALSE(box.GetComponent<MeshRenderer>()->IsVisible());

    box.GetTransform().SetPosition({0, 0, 0});
    w.world.RunFrames(3);
    EXPECT_EQ(Log().Count("Box.Visible"), 1);
    EXPECT_TRUE(box.GetComponent<MeshRenderer>()->IsVisible());

    // From the camera, 100 to the side and 10 ahead is about 84 degrees off the view axis. The
    // frame run here matters: visibility is worked out during a frame, so moving out and back with
    // none between would go unnoticed.
    box.GetTransform().SetPosition({100, 0, 0});
    w.world.Frame();
    box.GetTransform().SetPosition({0, 0, 0});
    w.world.Frame();
    EXPECT_EQ(Log().Count("Box.Visible"), 2);
}

TEST(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    NullRenderer device;
    RenderWorld w(device);
    SceneObject& parent = w.world.Create("Parent");
    SceneObject& box = w.Box("Box", {0, 0, 0});
    box.GetTransform().SetParent(&parent.GetTransform());
    auto* renderer = box.GetComponent<MeshRenderer>();
    // The count is static and not tied to this world, so the test measures changes from here
    // instead of expecting a fixed number. The box's renderer is already included.
    const int base = RenderSystem::RegisteredCount();

    renderer->SetEnabled(false);
    parent.SetActive(false);
    // Disabled and under an inactive parent, the renderer still leaves the count once, not twice.
    EXPECT_EQ(RenderSystem::RegisteredCount(), base - 1);
    // Enabling alone must not bring the box back, because its parent is still inactive; both
    // conditions have to hold.
    renderer->SetEnabled(true);
    w.world.Frame();
    EXPECT_EQ(Log().Count("Box.Visible"), 0) << "inactive parent";
    parent.SetActive(true);
    w.world.Frame();
    EXPECT_EQ(Log().Count("Box.Visible"), 1);

    // A handler that destroys its own object is fine: notifications come after the frame.
    w.world.GetScene().Destroy(box);
    // With the parent active the count was back at base. Destroying takes the renderer out at
    // once, without waiting for a frame, and the frame below has to run without it.
    EXPECT_EQ(RenderSystem::RegisteredCount(), base - 1);
    w.world.Frame();
}

TEST(RenderSystemTest, ACloneKeepsAMaterialMadeInCodeAliveAfterTheOriginalLetsGo) {
    // Cloning copies registered fields, so the renderer type has to be registered before
    // Instantiate.
    RegisterRenderComponents(ComponentRegistry::Instance());
    TestWorld world;
    auto material = std::make_shared<Material>(ShaderKind::Lit, Color(1, 0, 0, 1));
    std::weak_ptr<Material> alive = material;
    auto& original = world.Create("Tinted").AddComponent<MeshRenderer>();
    // The move hands over the only strong reference, so from here `alive` expires as soon as no
    // renderer holds the material.
    original.SetMaterial(std::move(material));
    auto* copy = world.GetScene().Instantiate(original.Object()).GetComponent<MeshRenderer>();
    // Drops the original's share. Had the clone copied just a raw pointer, the material would die
    // here and `alive` would be expired.
    original.SetMaterial(std::shared_ptr<Material>());
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(copy->GetMaterial(), alive.lock().get());
}

TEST(RenderSystemTest, MainCameraPrefersTheTaggedOne) {
    // Width and height differ so that a swap of the two would show in the checks below.
    NullRenderer device(300, 600);
    RenderWorld w(device);
    SceneObject& other = w.world.Create("Other");
    auto& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), w.camera);
    w.camera->SetEnabled(false);
    // With the tagged camera disabled, the untagged one takes over, so the tag is a preference and
    // not a requirement.
    EXPECT_EQ(Camera::Main(), &second);
    w.world.Frame();
    EXPECT_EQ(second.PixelWidth(), 300);
    EXPECT_EQ(second.PixelHeight(), 600);
}

TEST(RenderSystemTest, HeadlessScreenshotIsAClearError) {
    NullRenderer device;
    RenderWorld w(device);
    w.world.Frame();
    std::string error;
    // The failure has to come back as a false result with a message that names the path, and no
    // file may be left behind.
    EXPECT_FALSE(w.system.WriteScreenshot("/tmp/never.png", error));
    EXPECT_NE(error.find("/tmp/never.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

class RenderSystemGlTest : public render_test::OffscreenTest {};

TEST_F(RenderSystemGlTest, SceneRendersThroughTheMainCameraAndScreenshots) {
    RenderWorld w(*device);
    w.camera->backgroundColor = render_test::Rgb(30, 30, 60);
    auto red = std::make_shared<Material>(ShaderKind::Unlit, render_test::Rgb(230, 60, 50));
    // Unlit, so the pixel read back can be compared directly with the base colour, with no shading
    // to allow for.
    w.Box("Box", {1, 1, 0}, red);
    SceneObject& lineObject = w.world.Create("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.SetPositions(std::vector<Vec3>{{-3, -3, 0}, {3, -3, 0}});
    line.SetWidth(0.5f, 0.5f);
    SceneObject& label = w.world.Create("Label");
    label.GetTransform().SetPosition({0, 3, 0});
    label.AddComponent<TextMesh>().SetText("2/5");
    w.world.RunFrames(2);

    FrameImage img;
    ASSERT_TRUE(w.system.CaptureFrame(img));
    // PixelAt takes world positions, so the fixture's view has to match the one the frame was
    // drawn with before any pixel is looked up.
    camera = w.camera->View();
    EXPECT_LT(render_test::ColorDistance(PixelAt(img, {1, 1, 0}), red->BaseColor()), 0.02f);
    // This is the box's position mirrored in x, so an image flipped left to right would fail here.
    EXPECT_LT(render_test::ColorDistance(PixelAt(img, {-1, 1, 0}), w.camera->backgroundColor), 0.02f);
    // Halfway along the line, which runs from x = -3 to 3 at y = -3 and reaches 0.25 to either
    // side of its centre.
    EXPECT_GT(render_test::Brightness(PixelAt(img, {0, -3, 0})), 2.8f);

    auto path = (std::filesystem::temp_directory_path() / "puffgrove_rendersystem.png").string();
    std::string error;
    ASSERT_TRUE(w.system.WriteScreenshot(path, error)) << error;
    // file_size throws when the file is missing, so this covers existence as well as content.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        // Tests within one process share the name, and TearDown empties it between them.
        root = std::filesystem::temp_directory_path() / ("puffgrove_render_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "materials");
        ContentPaths::SetRoot(root.string());
        // A content tree of its own: nothing loaded from another test's may answer.
        engine::AssetDatabase::Instance().Relaunch();
        RegisterRenderComponents(ComponentRegistry::Instance());
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a load reads it. The subdirectory must already exist; SetUp creates only materials.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    // Loads into a world of its own and returns the error text, or an empty string when the load
    // succeeds. Only ContentError is caught; another exception type escapes and fails the test.
    // The path passed along is the one messages quote for mistakes in the scene text itself.
    std::string LoadError(const std::string& sceneText) {
        TestWorld world;
        try {
            SceneFile::LoadSceneText(sceneText, "content/scenes/Test.json", world.GetScene());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path root;
};

TEST_F(RenderContentTest, SceneFilesDescribeRenderers) {
    Write("materials/Wall.json", R"({"type": "Material", "shader": "Lit", "color": "#7aa6d9",
        "mainTexture": {"kind": "checker", "cells": 4, "colors": ["#ffffff", "#eeeeee"]}, "textureScale": [3, 1]})");
    TestWorld world;
    SceneFile::LoadSceneText(R"({"objects": [
        {"name": "Wall", "components": [
            {"type": "MeshFilter", "mesh": "primitives/Cube"},
            {"type": "MeshRenderer", "material": "materials/Wall"}]},
        {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 45, "backgroundColor": [0.5, 0.7, 0.9]}]},
        {"name": "Count", "components": [{"type": "TextMesh", "text": "0/5", "anchor": "LowerCenter", "characterSize": 0.5}]},
        {"name": "Path", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 0, 0]], "startWidth": 0.2}]}
    ]})", "content/scenes/Test.json", world.GetScene());
    Scene& s = world.GetScene();
    auto* filter = s.Find("/Wall")->GetComponent<MeshFilter>();
    ASSERT_NE(filter->GetMesh(), nullptr);
    // Four vertices for each of the six faces; corners are not shared between faces, which would
    // give 8.
    EXPECT_EQ(filter->GetMesh()->VertexCount(), 24);
    Material* wall = s.Find("/Wall")->GetComponent<MeshRenderer>()->GetMaterial();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Kind(), ShaderKind::Lit);
    // The red byte of #7aa6d9 is 0x7a = 122, and 122 / 255 is about 0.478.
    EXPECT_NEAR(wall->BaseColor().r, 0x7a / 255.0f, 1e-4f);
    ASSERT_NE(wall->GetTexture(Material::kMainTex), nullptr);
    EXPECT_EQ(wall->GetTextureScale(Material::kMainTex).x, 3.0f);
    EXPECT_EQ(s.Find("/Cam")->GetComponent<Camera>()->fieldOfView, 45.0f);
    EXPECT_EQ(s.Find("/Count")->GetComponent<TextMesh>()->anchor, TextAnchor::LowerCenter);
    EXPECT_EQ(s.Find("/Path")->GetComponent<LineRenderer>()->PositionCount(), 2);
}

TEST_F(RenderContentTest, BadRenderContentSaysWhatAndWhere) {
    Write("materials/Typo.json", "{\"type\": \"Material\",\n \"shadr\": \"Lit\"}");
    Write("materials/BadShader.json", "{\"type\": \"Material\",\n \"shader\": \"Glossy\"}");
    Write("materials/BadTexture.json", "{\"type\": \"Material\", \"mainTexture\": {\"kind\": \"plaid\"}}");
    Write("materials/Broken.json", "{\"type\": \"Material\", ");
    Write("materials/TypeNumber.json", "{\"type\": 7}");
    // 1e400 is beyond the largest double, about 1.8e308, so the number itself cannot be read.
    Write("materials/Overflow.json", "{\"type\": \"Material\",\n \"color\": [1e400, 0, 0]}");
    // Two billion still fits a 32-bit int, so it parses as a number and has to be refused by the
    // range check against the size of 2048.
    Write("materials/ManyCells.json",
          "{\"type\": \"Material\", \"mainTexture\": {\"kind\": \"checker\", \"size\": 2048, \"cells\": 2000000000}}");
    // Each expected part has to occur somewhere in the message; their order is not checked.
    struct Case { std::string scene; std::vector<std::string> expected; };
    auto withMaterial = [](const std::string& m) {
        return R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "material": ")" + m + R"("}]}]})";
    };
    // The parts give the place, the offending word and, for some cases, a valid choice. "Capsule",
    // "Transparent" and "checker" do not occur in the bad input of their cases, so finding them
    // shows that the message lists what is allowed.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshFilter", "mesh": "primitives/Teapot"}]}]})",
         {"content/scenes/Test.json:1:", "primitives/Teapot", "Capsule"}},
        {withMaterial("materials/Typo"), {"content/materials/Typo.json:2:", "shadr"}},
        {withMaterial("materials/BadShader"), {"content/materials/BadShader.json:2:", "Glossy", "Transparent"}},
        {withMaterial("materials/BadTexture"), {"BadTexture.json:1:", "plaid", "checker"}},
        {withMaterial("materials/Broken"), {"Broken.json", "not valid JSON"}},
        {withMaterial("materials/Missing"), {"content/materials/Missing.json", "cannot open"}},
        {withMaterial("materials/TypeNumber"), {"content/materials/TypeNumber.json:1:1:", "needs {\"type\": \"Material\""}},
        {withMaterial("materials/Overflow"), {"content/materials/Overflow.json:2:", "number overflow"}},
        {withMaterial("materials/ManyCells"), {"content/materials/ManyCells.json:1:", "cells must be 1 to the texture size"}},
    };
    for (const auto& c : cases) {
        // A load that wrongly succeeds gives an empty string, in which no part is found, so it
        // fails too.
        std::string error = LoadError(c.scene);
        for (const auto& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error << "\nwanted: " << part;
    }
}
