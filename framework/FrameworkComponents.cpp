#include "framework/FrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/StateListenerComponents.h"
#include "framework/levels/LevelsComponents.h"
#include "framework/services/ScoreComponents.h"

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterStateListenerComponents(registry);
    RegisterLevelsComponents(registry);
    RegisterScoreComponents(registry);
}

}  // namespace Brindle
