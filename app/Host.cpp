#include "app/Host.h"

#include <cstdlib>
#include <iostream>

#include "engine/EngineComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/Runtime.h"
#include "engine/sdk/SdkSystem.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"

namespace app {

namespace {

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

int Run(const Options& given) {
    Options options = given;
    if (!options.headless && options.screenshot.empty() && !HaveDisplay()) {
        std::cout << "No display: running the autopilot headless." << std::endl;
        options.headless = true;
        options.autopilot = true;
    }

    auto& registry = engine::ComponentRegistry::Instance();
    engine::RegisterEngineComponents(registry);
    Brindle::RegisterFrameworkComponents(registry);
    Brindle::Puffgrove::RegisterGameComponents(registry);

    engine::Runtime runtime;
    engine::SdkSystem sdk;
    runtime.AddSystem(&sdk);
    runtime.SetSceneSource(engine::SceneFile::LoadScene);
    runtime.LoadScene(options.scene);

    int frames = options.frames >= 0 ? options.frames : 600;
    for (int i = 0; i < frames; ++i) runtime.Frame(1.0 / 60.0);
    return 0;
}

}  // namespace app
