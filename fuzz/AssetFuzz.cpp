// libFuzzer target: JSON assets (level recipes, skins, A/B tests, animations).
#include "engine/content/Asset.h"
#include "engine/content/AssetDatabase.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RegisterEverythingOnce();
    fuzz::Refused([&] { engine::AssetDatabase::Instance().LoadJsonAssetText(fuzz::Text(data, size), "resources/Fuzz"); });
    return 0;
}
