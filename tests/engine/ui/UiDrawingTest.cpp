/*
 * Checks what the interface hands to the renderer and, at the end, the pixels that result.
 * RecordingDevice stands in for a real device and lists image and text submissions in drawing
 * order, so a test can read colours, fills and positions without a GPU. DrawFrame wraps one
 * overlay pass and returns that list, after Layout has placed the elements. Wrapping and best fit
 * are checked on Text directly, and UiPixelTest renders offscreen through a real RenderSystem.
 */
#include <gtest/gtest.h>

#include "engine/render/GlDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenFixture.h"
#include "tests/engine/ui/UiTestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using ui_test::UiWorld;

namespace {

// Keeps the screen-space draws instead of drawing them.
class RecordingDevice : public RenderDevice {
public:
    // SubmitImage fills the first five fields by position, so their order matters. SubmitText sets
    // the text, colour, position, size and pivot and leaves the rest at their defaults.
    struct Draw {
        std::string what;  // "image" or the text
        Rect rect;
        Color color;
        ImageFill fill;
        float radius = 0;
        Vec2 position{};
        float size = 0;
        Vec2 pivot{};
    };
    // The size is fixed and does not follow the UiWorld, so a test can lay out for one screen and
    // draw for another.
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    std::vector<Draw> draws;

protected:
    void SubmitImage(const Texture*, const Rect& r, Color c, ImageFill f, float radius) override {
        draws.push_back({"image", r, c, f, radius});
    }
    void SubmitText(const Font&, std::string_view text, Vec2 position, float size, Color c, TextAlignment,
                    Vec2 pivot) override {
        Draw d;
        // Copied because the view may not outlive the call, while the record is read after the
        // frame.
        d.what = std::string(text);
        d.color = c;
        d.position = position;
        d.size = size;
        d.pivot = pivot;
        draws.push_back(d);
    }
};

// Clears the list first and returns a copy, so each result holds one frame and stays as it was
// when the next one is drawn.
std::vector<RecordingDevice::Draw> DrawFrame(UiWorld& w, RecordingDevice& device) {
    device.draws.clear();
    device.BeginFrame(CameraView{});
    w.ui.DrawOverlay(device);
    device.EndFrame();
    return device.draws;
}

}  // namespace

TEST(UiDrawingTest, ParentsFirstWithTintsFillsAndRoundCorners) {
    UiWorld w;
    RecordingDevice device;
    SceneObject& panel = w.Element("Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& back = panel.AddComponent<Image>();
    back.color = {0.2f, 0.4f, 0.6f, 1};
    back.cornerRadius = 30;
    SceneObject& gauge = w.Element("Gauge", {0.5f, 0.5f}, {0, 0}, {300, 40}, &panel);
    auto& fill = gauge.AddComponent<Image>();
    fill.imageType = ImageType::Filled;
    fill.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1.0f);
    fill.SetFillAmount(0.25f);
    auto& button = panel.AddComponent<Button>();

    w.Layout();
    auto draws = DrawFrame(w, device);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].color, back.color);
    EXPECT_FLOAT_EQ(draws[0].radius, 30);
    EXPECT_EQ(draws[1].fill.method, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(draws[1].fill.amount, 0.25f);

    // No Layout is needed in between: the tint is worked out when drawing. It goes into the
    // submitted colour only, and back.color keeps its value, which the later comparison with it
    // relies on.
    button.SetInteractable(false);
    draws = DrawFrame(w, device);
    EXPECT_LT(draws[0].color.a, 1.0f) << "a disabled button is drawn faded";
    EXPECT_EQ(draws[1].color, fill.color) << "only the button's own graphic is tinted";

    button.SetInteractable(true);
    // The gauge covers this point and is drawn over the panel, but it has no handler of its own,
    // so the press goes up to the panel's button.
    w.Press({540, 960});
    draws = DrawFrame(w, device);
    EXPECT_LT(draws[0].color.r, back.color.r) << "darker while pressed";
    EXPECT_LT(draws[0].rect.width, 400) << "and pressed in a little";
}

TEST(UiDrawingTest, TextSitsByItsAlignmentAtTheCanvasScale) {
    UiWorld w(540, 960);  // canvas scale 0.5
    RecordingDevice device;
    SceneObject& o = w.Element("Score", {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto& text = o.AddComponent<Text>();
    text.text = "Level 3";
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleRight;
    text.shadowColor = {0, 0, 0, 0.3f};
    w.Layout();
    // Drawn for the recording device's 1080 x 1920 screen: scale 1 there.
    auto draws = DrawFrame(w, device);
    ASSERT_EQ(draws.size(), 2u) << "shadow, then the text";
    const auto& d = draws[1];
    EXPECT_EQ(d.what, "Level 3");
    // The canvas scale comes from the device drawn to: 60 x 1 here, where the 540-wide screen
    // would give 30.
    EXPECT_FLOAT_EQ(d.size, 60);
    // The element is 400 wide around x 540, so its right edge is at 740. The pivot of 1 makes the
    // text end there.
    EXPECT_NEAR(d.position.x, 740, 1e-3f) << "right edge";
    EXPECT_NEAR(d.position.y, 960, 1e-3f) << "middle";
    EXPECT_EQ(d.pivot, Vec2(1, 0.5f));
    EXPECT_LT(draws[0].position.y, d.position.y) << "the shadow falls below";
}

TEST(UiDrawingTest, TextWrapsBetweenWordsAndBestFitShrinks) {
    const Font& font = Text::FontFor(FontStyle::Normal);
    const float word = font.Measure("Tap", 40).x;
    // Two words and a space fit into two and a half word widths, and the third goes to a new line.
    EXPECT_EQ(Text::Wrap(font, "Tap Tap Tap", 40, word * 2.5f), "Tap Tap\nTap");
    // The first word is wider than the limit and is kept whole on its own line, not split.
    EXPECT_EQ(Text::Wrap(font, "Unbreakable word", 40, word), "Unbreakable\nword");
    EXPECT_EQ(Text::Wrap(font, "One\nTwo", 40, 1000), "One\nTwo");

    Text text;
    text.text = "1234567890";
    text.fontSize = 100;
    text.bestFit = true;
    // With wrapping off the text stays on one line, so only a smaller size can bring it within
    // 200.
    text.wrap = false;
    const float fitted = text.FittedSize({200, 100});
    EXPECT_LT(fitted, 100);
    EXPECT_LE(font.Measure(text.text, fitted).x, 200.5f);
    text.bestFit = false;
    EXPECT_FLOAT_EQ(text.FittedSize({200, 100}), 100);
}

class UiPixelTest : public render_test::OffscreenTest {};

TEST_F(UiPixelTest, CanvasIsDrawnOverTheScene) {
    RenderSystem render(*device);
    // Made after render, so it goes first, and the runtime inside it never outlasts the render
    // system it is given below.
    UiWorld w(kWidth, kHeight);
    w.world.runtime.AddSystem(&render);
    // Gets the render system so that the canvas is drawn, but is not added to the runtime; w.ui is
    // the one that runs there.
    UiSystem drawing(&render);
    SceneObject& bar = w.Element("Bar", {0.5f, 0}, {0, 0}, {1080, 400});
    bar.AddComponent<Image>().color = render_test::Rgb(250, 120, 90);
    SceneObject& dot = w.Element("Dot", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& disc = dot.AddComponent<Image>();
    disc.color = render_test::Rgb(90, 200, 120);
    // Half of the side length, which turns the square into a full circle.
    disc.cornerRadius = 300;
    w.world.Frame();
    FrameImage image;
    ASSERT_TRUE(render.CaptureFrame(image));
    EXPECT_LT(render_test::ColorDistance(image.At(kWidth / 2, 10), render_test::Rgb(250, 120, 90)), 0.05f) << "bar";
    EXPECT_LT(render_test::ColorDistance(image.At(kWidth / 2, kHeight / 2), render_test::Rgb(90, 200, 120)), 0.05f)
        << "disc centre";
    // The disc's bounding square corner lies outside the circle: the scene shows there.
    const int corner = kWidth / 2 - static_cast<int>(300 * kWidth / 1080.0f) + 3;
    EXPECT_GT(render_test::ColorDistance(image.At(corner, kHeight / 2 - (kWidth / 2 - corner)),
                                         render_test::Rgb(90, 200, 120)),
              0.3f)
        << "rounded off";
}
