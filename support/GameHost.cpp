/*
 * Runs the game inside a test process. The constructor empties a folder, resets the process-wide
 * state and then creates the engine host on this object's clock. LoadGameAt fills the store before
 * it loads the scene, so that the scene starts from the wanted level and skin, and Tap drives the
 * interface through the simulated pointer.
 */
#include "support/GameHost.h"

#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ServiceContainer.h"
#include "game/levels/LevelProgressionService.h"
#include "game/player/CharacterSkinData.h"
#include "support/FreshLaunch.h"

#include <unistd.h>

#include <algorithm>

namespace support {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

GameHost::GameHost(const std::string& name, engine::EngineHostOptions options) {
    // One folder, not a tree: a parameterised test's name holds slashes.
    std::string leaf = "puffgrove-" + name + "-" + std::to_string(::getpid());
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    folder_ = std::filesystem::temp_directory_path() / leaf;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    FreshLaunch(folder_);
    options.clock = &clock_;
    host_ = std::make_unique<engine::EngineHost>(options);
    Runtime().SetSceneSource(engine::SceneFile::LoadScene);
}

GameHost::~GameHost() {
    // The engine goes first, while its clock and folder still exist. The error code keeps a failed
    // removal from throwing out of the destructor.
    host_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void GameHost::LoadGameAt(int level, const char* skin) {
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("LEVEL", level);
    // A look is stored as the hash of its name, and 0 stands for none chosen.
    store.SetInt("_SKIN_", skin ? Brindle::Puffgrove::CharacterSkinData::StringHash(skin) : 0);
    Brindle::ServiceContainer::Instance().GetSingle<Brindle::Puffgrove::LevelProgressionService>().SetLevelPlays(0);
    Runtime().LoadScene("Game");
    Runtime().Frame(kFrame);
}

bool GameHost::Tap(const std::string& path) {
    engine::SceneObject* o = Runtime().ActiveScene().Find(path);
    auto* rect = o && o->ActiveInHierarchy() ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Rect r = rect->ScreenRect();
    const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::Input::SimulatePointer(true, at);
    Runtime().Frame(kFrame);
    // Press and release fall in separate frames, so the interface gets to see both.
    engine::Input::SimulatePointer(false, at);
    Runtime().Frame(kFrame);
    return true;
}

}  // namespace support
