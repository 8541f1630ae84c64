#pragma once
// Shared by the fuzz targets: every component and asset type registered once, content read from
// the repository's content/ (so references in a fuzzed file reach real prefabs and materials),
// and the one rule each target checks: a file either loads or throws engine::ContentError.
// Anything else escaping (another exception, a crash, a sanitizer report) is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"

namespace fuzz {

inline void RegisterEverythingOnce() {
    static const bool done = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        engine::RegisterEngineComponents(registry);
        Brindle::RegisterFrameworkComponents(registry);
        Brindle::Puffgrove::RegisterGameComponents(registry);
        return true;
    }();
    (void)done;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Runs `load`; a ContentError is the expected way to refuse a file.
template <class Load>
void Refused(Load load) {
    try {
        load();
    } catch (const engine::ContentError&) {
    }
}

}  // namespace fuzz
