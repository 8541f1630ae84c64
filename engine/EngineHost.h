#pragma once
// The engine assembled for a run: window and GL device (or the null device headless), and every
// system in frame order (input, UI, physics, tweens, particles, audio, SDKs, render), with the
// runtime that drives them. The host owns every system; code reaches one through the runtime
// (`Runtime::Current()->Get<TweenSystem>()`). Systems are members declared before the runtime,
// so they outlive it: the runtime calls them while it unloads its last scene.

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystemsSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DefaultScreen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/sdk/SdkSystem.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct EngineHostOptions {
    bool headless = false;  // no window: the null device, silent audio
    bool offscreen = false; // a GL device with no window on screen (screenshots)
    int width = engine::kDefaultScreenWidth;
    int height = engine::kDefaultScreenHeight;
    std::string title = "Puffgrove";
    Clock* clock = nullptr;  // null: the system clock
    // Samples per pixel (GlDeviceOptions::msaaSamples); -1: 4 where multisampling is cheap (a
    // graphics processor), none on a software rasteriser.
    int msaaSamples = -1;
};

class EngineHost {
public:
    // Throws std::runtime_error naming what failed when a window was asked for and cannot be made.
    explicit EngineHost(const EngineHostOptions& options);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Runtime& GetRuntime() { return *runtime_; }
    RenderSystem& Render() { return *render_; }
    Window* GetWindow() { return window_.get(); }
    bool HasWindow() const { return window_ != nullptr; }

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<InputSystem> input_;
    PhysicsSystem physics_;
    TweenSystem tweens_;
    ParticleSystemsSystem particles_;
    std::unique_ptr<AudioSystem> audio_;
    SdkSystem sdk_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine
