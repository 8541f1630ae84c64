// libFuzzer target: the SDK settings file (sdk-settings.json). It never throws: every fault is
// one line to the diagnostics stream and the defaults.
#include <sstream>

#include "engine/sdk/SdkSettings.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ostringstream diagnostics;
    engine::SdkSettings::Parse(fuzz::Text(data, size), "sdk-settings.json", diagnostics);
    return 0;
}
