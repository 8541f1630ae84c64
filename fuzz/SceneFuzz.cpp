// libFuzzer target: scene files (content/scenes/*.json).
#include "engine/content/SceneFile.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RegisterEverythingOnce();
    // Dormant, like the prefab store: the loader is what is fuzzed, not the behaviours it creates.
    engine::Scene scene("fuzz", true);
    fuzz::Refused([&] { engine::SceneFile::LoadSceneText(fuzz::Text(data, size), "content/scenes/Fuzz.json", scene); });
    return 0;
}
