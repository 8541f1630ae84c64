#include "framework/FrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/StateListenerComponents.h"
#include "framework/levels/LevelsComponents.h"
#include "framework/movement/MovementComponents.h"
#include "framework/services/FeedbackComponents.h"
#include "framework/services/ScoreComponents.h"
#include "framework/views/ViewComponents.h"

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    RegisterCoreComponents(registry);
    RegisterStateListenerComponents(registry);
    RegisterLevelsComponents(registry);
    RegisterMovementComponents(registry);
    RegisterScoreComponents(registry);
    RegisterViewComponents(registry);
    RegisterFeedbackComponents(registry);
}

}  // namespace Brindle
