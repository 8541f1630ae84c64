/*
 * Makes the score and currency types known by name, so that scenes can place them and bind events
 * to their methods. The managers also expose their change events as fields, while the action
 * components offer only Add.
 */
#include "framework/services/ScoreComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "framework/services/AddCurrencyAction.h"
#include "framework/services/AddScoreAction.h"
#include "framework/services/CollectCurrencyAction.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/ScoreManager.h"

namespace Brindle {

void RegisterScoreComponents(engine::ComponentRegistry& registry) {
    // SetMultipler is bindable because the multiplier starts at 0 and Total() is 0 until something
    // sets it. Content must use this exact spelling.
    registry.Register<ScoreManager>("ScoreManager")
        .Field("onChange", &ScoreManager::onChange)
        .Method("Add", &ScoreManager::Add)
        .Method("SetMultipler", &ScoreManager::SetMultipler);
    registry.Register<CurrencyManager>("CurrencyManager")
        .Field("onChangeCurrency", &CurrencyManager::onChangeCurrency)
        .Method("Add", &CurrencyManager::Add);
    registry.Register<AddScoreAction>("AddScoreAction").Method("Add", &AddScoreAction::Add);
    registry.Register<AddCurrencyAction>("AddCurrencyAction").Method("Add", &AddCurrencyAction::Add);
    registry.Register<CollectCurrencyAction>("CollectCurrencyAction").Method("Add", &CollectCurrencyAction::Add);
}

}  // namespace Brindle
