// libFuzzer target: prefab files (content/prefabs/**/*.json).
#include "engine/content/SceneFile.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RegisterEverythingOnce();
    // Local to the call, so the store goes away with its input; true makes it dormant, so loaded
    // behaviours do not run.
    engine::Scene store("fuzz prefabs", true);
    fuzz::Refused([&] { engine::SceneFile::LoadPrefabText(fuzz::Text(data, size), "content/prefabs/Fuzz.json", store); });
    return 0;
}
