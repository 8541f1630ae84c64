#include "support/FreshLaunch.h"

#include "engine/EngineComponents.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/input/Input.h"
#include "engine/platform/DefaultScreen.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SdkLaunch.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/FrameworkComponents.h"
#include "framework/core/ServiceContainer.h"
#include "game/GameComponents.h"

namespace support {

void FreshLaunch(const std::filesystem::path& folder) {
    engine::KeyValueStore::SetDataDirectory(folder);
    auto& registry = engine::ComponentRegistry::Instance();
    engine::RegisterEngineComponents(registry);
    Brindle::RegisterFrameworkComponents(registry);
    Brindle::Puffgrove::RegisterGameComponents(registry);
    // Services first: they may hold assets and SDK stand-ins' callbacks.
    Brindle::ServiceContainer::Instance().Relaunch();
    engine::AssetDatabase::Instance().Relaunch();
    engine::ContentPaths::ResetRoot();
    engine::RelaunchSdks();
    // The phone-sized screen a new process starts with, until a host sets its own.
    engine::Input::SetScreenSize(engine::kDefaultScreenWidth, engine::kDefaultScreenHeight);
    engine::Camera::SetScreenSize(engine::kDefaultScreenWidth, engine::kDefaultScreenHeight);
}

}  // namespace support
