// libFuzzer target: scene files (content/scenes/*.json).
#include "engine/content/SceneFile.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RegisterEverythingOnce();
    engine::Scene scene("fuzz");
    fuzz::Refused([&] { engine::SceneFile::LoadSceneText(fuzz::Text(data, size), "content/scenes/Fuzz.json", scene); });
    return 0;
}
