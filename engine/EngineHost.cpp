/*
 * Builds the engine in dependency order: a window and GL device, or a null device when headless,
 * then the systems that need them, and last the runtime, which receives plain pointers to the
 * systems. A failed window or device throws before any later part is made.
 */
#include "engine/EngineHost.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/render/GlDevice.h"
#include "engine/render/NullRenderer.h"

namespace engine {

EngineHost::EngineHost(const EngineHostOptions& options) {
    if (!options.headless) {
        if (options.offscreen) Window::UseOffscreenWhenNoDisplay();
        WindowOptions wo;
        wo.title = options.title;
        wo.width = options.width;
        wo.height = options.height;
        std::string error;
        window_ = Window::Open(wo, error);
        if (!window_) throw std::runtime_error("cannot open the window: " + error);
        GlDeviceOptions go;
        go.msaaSamples = options.msaaSamples;
        device_ = GlDevice::Create(*window_, go, error);
        if (!device_) throw std::runtime_error("cannot start OpenGL ES 3: " + error);
        Input::SetScreenSize(window_->DrawableWidth(), window_->DrawableHeight());
    } else {
        device_ = std::make_unique<NullRenderer>(options.width, options.height);
        Input::SetScreenSize(options.width, options.height);
    }
    // Headless runs have no window, so the input system gets a null handle.
    input_ = std::make_unique<InputSystem>(window_ ? window_->Handle() : nullptr);
    AudioOptions ao;
    ao.openDevice = !options.headless;
    audio_ = std::make_unique<AudioSystem>(ao);
    render_ = std::make_unique<RenderSystem>(*device_);
    ui_ = std::make_unique<UiSystem>(render_.get());

    runtime_ = std::make_unique<Runtime>(options.clock);
    Runtime& r = *runtime_;
    // Registration follows the frame order given in the header: input comes first and render last,
    // after the systems whose results it shows.
    r.AddSystem(input_.get());
    r.AddSystem(ui_.get());
    r.AddSystem(&physics_);
    r.AddSystem(&tweens_);
    r.AddSystem(&particles_);
    r.AddSystem(audio_.get());
    r.AddSystem(&sdk_);
    r.AddSystem(render_.get());
}

EngineHost::~EngineHost() {
    // The scene goes first, while every system it may call is still here.
    runtime_.reset();
}

}  // namespace engine
