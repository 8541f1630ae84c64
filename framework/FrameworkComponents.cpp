#include "framework/FrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/CoreComponents.h"

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
}

}  // namespace Brindle
