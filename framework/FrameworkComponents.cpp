/*
 * Gathers the registration functions of the framework's component groups into one call, passing
 * the same registry to each in turn.
 */
#include "framework/FrameworkComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/core/CoreComponents.h"
#include "framework/core/StateListenerComponents.h"
#include "framework/levels/LevelsComponents.h"
#include "framework/movement/MovementComponents.h"
#include "framework/movement/RunnerComponents.h"
#include "framework/services/FeedbackComponents.h"
#include "framework/services/ScoreComponents.h"
#include "framework/services/VisualComponents.h"
#include "framework/views/BarComponents.h"
#include "framework/views/ViewComponents.h"

namespace Brindle {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    // The core goes first because it also sets the names of the GameState values, so they are in
    // place for any later registration with a GameState parameter.
    RegisterCoreComponents(registry);
    RegisterStateListenerComponents(registry);
    RegisterLevelsComponents(registry);
    RegisterMovementComponents(registry);
    RegisterRunnerComponents(registry);
    RegisterScoreComponents(registry);
    RegisterViewComponents(registry);
    RegisterFeedbackComponents(registry);
    RegisterVisualComponents(registry);
    RegisterBarComponents(registry);
}

}  // namespace Brindle
