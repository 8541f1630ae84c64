#pragma once
// The game as it ships, for tests and benchmarks: every layer's types registered, the real engine
// host on a manual clock (headless: the null renderer and silent audio; or offscreen on a GL
// device), scenes from the content files and the progress store in a fresh folder of its own,
// removed with the host. One at a time: the store, the registry and the engine's systems belong
// to the process.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineHost.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace support {

class GameHost {
public:
    // `name` keeps the folder apart from other processes' and earlier hosts' (a test's name).
    // The host runs on this object's manual clock, whatever `options.clock` says.
    GameHost(const std::string& name, engine::EngineHostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    engine::EngineHost& Host() { return *host_; }
    engine::Runtime& Runtime() { return host_->GetRuntime(); }
    const std::filesystem::path& Folder() const { return folder_; }

    // The first attempt at `level` (a fresh run of the game) in the Game scene, wearing `skin`
    // (null: no look chosen yet), one frame in: the level is built and READY.
    void LoadGameAt(int level, const char* skin = "Classic");
    // A finger on the centre of the control at `path` for a frame, then lifted for a frame.
    // False, touching nothing, when no such control is shown.
    bool Tap(const std::string& path);

private:
    std::filesystem::path folder_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::EngineHost> host_;
};

}  // namespace support
