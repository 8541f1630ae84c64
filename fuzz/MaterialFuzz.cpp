// libFuzzer target: material files (content/materials/*.json).
#include "engine/content/Asset.h"
#include "engine/render/RenderComponents.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RegisterEverythingOnce();
    // The input is parsed as material text under a made-up path; only a ContentError is swallowed,
    // other exceptions reach the fuzzer.
    fuzz::Refused([&] { engine::LoadMaterialText(fuzz::Text(data, size), "materials/Fuzz"); });
    return 0;
}
