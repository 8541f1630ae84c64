// The interface of a level: a goal bar of 30 step items in a layout group, level and score
// labels, the fart gauge and button, skin buttons and the joystick; laid out, hit-tested and
// drawn through the UiSystem.

#include "engine/input/Input.h"
#include "engine/render/GlDevice.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Building a Hud creates the whole tree under one canvas, ready for a UiSystem to lay out and
// draw. The images are handed raw pointers into `sprites`, so the Hud must stay alive for as long
// as anything draws it.
struct Hud {
    Scene scene{"Hud"};
    std::vector<std::unique_ptr<Sprite>> sprites;
    SceneObject* canvas = nullptr;
    int nodes = 0;

    // Each sprite sits behind its own unique_ptr, so a returned pointer stays valid when later
    // calls make the vector grow. The constructor relies on this: it holds `star` while it goes on
    // making other shapes.
    Sprite* Shape(const char* name) {
        sprites.push_back(std::make_unique<Sprite>(SpriteShapes::Make(name)));
        return sprites.back().get();
    }
    // A null parent means the canvas, so `canvas` must be set before the first call. The
    // RectTransform is added here, which is why callers can fetch it from the result without a
    // null check.
    SceneObject& Element(const char* name, Vec2 anchor, Vec2 position, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, &(parent ? parent : canvas)->GetTransform());
        o.AddComponent<RectTransform>().Place(anchor, position, size);
        ++nodes;
        return o;
    }
    // Returns the new image so that a caller can change one more setting on the same line, such as
    // `raycastTarget` or `shadowColor`.
    Image& Picture(SceneObject& o, Color c, float radius = 0, Sprite* sprite = nullptr) {
        auto& i = o.AddComponent<Image>();
        i.color = c;
        i.cornerRadius = radius;
        i.sprite = sprite;
        return i;
    }
    Text& Label(SceneObject& o, const char* s, float size, TextAnchor a) {
        auto& t = o.AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.alignment = a;
        t.fontStyle = FontStyle::Bold;
        t.shadowColor = {0, 0, 0, 0.25f};
        return t;
    }

    Hud() {
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject& pill = Element("Level", {0.5f, 1}, {0, -60}, {360, 100});
        Picture(pill, {1, 1, 1, 0.9f}, 50);
        Label(Element("LevelText", {0.5f, 0.5f}, {0, 0}, {360, 100}, &pill), "Level 12", 52, TextAnchor::MiddleCenter);
        Label(Element("Score", {1, 1}, {-40, -60}, {300, 80}), "1234", 60, TextAnchor::MiddleRight);
        Label(Element("Coins", {0, 1}, {40, -60}, {300, 80}), "56x", 60, TextAnchor::MiddleLeft);

        SceneObject& bar = Element("Goal", {0.5f, 1}, {0, -200}, {900, 70});
        Picture(bar, {0, 0, 0, 0.2f}, 35);
        auto& group = bar.AddComponent<HorizontalLayoutGroup>();
        group.childControlWidth = group.childControlHeight = true;
        group.childScaleWidth = group.childScaleHeight = true;
        // Made once, outside the loop, so the three stars share one sprite.
        Sprite* star = Shape("star");
        for (int i = 0; i < 30; ++i) {
            // Thirty steps of 60 units come to 1800, twice the bar's 900, so these widths cannot
            // all be kept side by side inside it.
            SceneObject& item = Element("Step", {0.5f, 0.5f}, {0, 0}, {60, 48}, &bar);
            // Steps 0 to 11 are green as reached, and the other 18 are pale.
            Picture(item, i < 12 ? Color{0.55f, 0.82f, 0.49f, 1} : Color{1, 1, 1, 0.8f}, 20);
            // True for i = 9, 19 and 29, so each tenth step carries a star as its child.
            if (i % 10 == 9) Picture(Element("Star", {0.5f, 0.5f}, {0, 0}, {36, 36}, &item), {1, 0.8f, 0.2f, 1}, 0, star);
        }

        SceneObject& gauge = Element("FartBar", {0, 0}, {300, 330}, {560, 56});
        Picture(gauge, {0, 0, 0, 0.2f}, 28);
        gauge.AddComponent<Slider>().interactable = false;
        SceneObject& fill = Element("Fill", {0, 0}, {0, 0}, {0, 0}, &gauge);
        // The zero size given to Element is only a placeholder; Stretch sets the real rectangle
        // and has to follow Element, which adds the RectTransform.
        fill.GetComponent<RectTransform>()->Stretch(6);
        auto& f = Picture(fill, {0.64f, 0.85f, 0.47f, 1}, 22, Shape("shade"));
        f.imageType = ImageType::Filled;
        // The slider is given no reference to this image, so the level of 0.6 is set on the image
        // itself.
        f.SetFillAmount(0.6f);

        SceneObject& fart = Element("FartButton", {1, 0}, {-200, 220}, {260, 260});
        Picture(fart, {0.6f, 0.85f, 0.45f, 1}, 0, Shape("bubble")).shadowColor = {0, 0, 0, 0.2f};
        fart.AddComponent<Button>();
        // The icon lies over the button's own picture. With `raycastTarget` off it takes no hits,
        // so a press on it reaches the button.
        Picture(Element("Icon", {0.5f, 0.5f}, {0, 6}, {150, 110}, &fart), {1, 1, 1, 0.95f}, 0, Shape("cloud"))
            .raycastTarget = false;

        for (int i = 0; i < 3; ++i) {
            // The x offsets are -220, 0 and 220; at 180 units wide, that leaves gaps of 40 between
            // the buttons.
            SceneObject& pick = Element("Pick", {0.5f, 0}, {-220.0f + 220 * i, 600}, {180, 180});
            Picture(pick, {1, 1, 1, 0.9f}, 40);
            pick.AddComponent<Button>();
            Picture(Element("Face", {0.5f, 0.5f}, {0, 0}, {120, 120}, &pick), {0.9f, 0.5f, 0.5f, 1}, 0, Shape("person"))
                .raycastTarget = false;
        }

        SceneObject& area = Element("Stick", {0, 0}, {0, 0}, {0, 0});
        // Offsets and size are zero, so the anchors alone give the area its extent: 70% of the
        // width and 45% of the height, or 756 x 864 on a 1080 x 1920 screen.
        area.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.7f, 0.45f});
        auto& stick = area.AddComponent<Joystick>();
        SceneObject& ring = Element("Ring", {0.5f, 0.5f}, {0, 0}, {300, 300}, &area);
        Picture(ring, {1, 1, 1, 0.5f}, 0, Shape("ring")).raycastTarget = false;
        SceneObject& knob = Element("Knob", {0.5f, 0.5f}, {0, 0}, {130, 130}, &ring);
        Picture(knob, {1, 1, 1, 0.9f}, 0, Shape("bubble")).raycastTarget = false;
        // Wired last because both objects must exist first. The ring is the knob's parent, so the
        // knob's position is relative to the ring.
        stick.background = ring.GetComponent<RectTransform>();
        stick.handle = knob.GetComponent<RectTransform>();
    }
};

// Step 1 of a frame while the thumb drags the joystick: layout, hit test, drag.
void BM_UiPointerFrame(benchmark::State& state) {
    Input::SetScreenSize(1080, 1920);
    Hud hud;
    UiSystem ui;
    // The press is read once before timing starts, so the loop measures a drag already under way
    // and not the first touch.
    Input::SimulatePointer(true, {300, 400});
    Input::BeginFrame();
    ui.ReadInput();
    float x = 300;
    for (auto _ : state) {
        // Steps x by 3 from 303 up to 501, then returns to 300, so the pointer is at a new place
        // in each iteration and no frame repeats the last one's input.
        x = x > 500 ? 300 : x + 3;
        Input::SimulatePointer(true, {x, 420});
        Input::BeginFrame();
        ui.ReadInput();
    }
    state.counters["nodes"] = static_cast<double>(ui.Layout().Nodes().size());
}
BENCHMARK(BM_UiPointerFrame)->Unit(benchmark::kMicrosecond);

// Drawing the HUD headless: layout, tints and the draw calls, with nothing behind them.
void BM_UiDrawHudNull(benchmark::State& state) {
    // The UiSystem is built without a render system here; the overlay is drawn by handing the
    // device straight to DrawOverlay between BeginFrame and EndFrame.
    Hud hud;
    NullRenderer device(1080, 1920);
    UiSystem ui;
    for (auto _ : state) {
        device.BeginFrame(CameraView{});
        ui.DrawOverlay(device);
        device.EndFrame();
    }
}
BENCHMARK(BM_UiDrawHudNull)->Unit(benchmark::kMicrosecond);

// The HUD alone on the GL ES device, offscreen at the window's default 540 x 960.
void BM_UiDrawHudGl(benchmark::State& state) {
    // Has to come before Window::Open, which it is meant to affect.
    Window::UseOffscreenWhenNoDisplay();
    // The benchmark library may call this function several times while it settles on an iteration
    // count. The static window is opened once and reused, and a failed open is tried again on the
    // next call; the device is made anew each time.
    static std::unique_ptr<Window> window;
    std::string error;
    if (!window) window = Window::Open(WindowOptions{}, error);
    if (!window) {
        state.SkipWithError(("no GL ES window: " + error).c_str());
        return;
    }
    auto device = GlDevice::Create(*window, GlDeviceOptions{}, error);
    if (!device) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return;
    }
    Hud hud;
    UiSystem ui;
    auto frame = [&] {
        device->BeginFrame(CameraView{});
        ui.DrawOverlay(*device);
        device->EndFrame();
        // Finish is part of the timed frame, so its cost is counted along with that of issuing the
        // draw calls.
        device->Finish();
    };
    frame();  // uploads the atlas and the sprites
    for (auto _ : state) frame();
    state.counters["drawCalls"] = device->DrawCallsLastFrame();
}
BENCHMARK(BM_UiDrawHudGl)->Unit(benchmark::kMillisecond);

}  // namespace
