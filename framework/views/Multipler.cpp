/*
 * Labels a gate with its multiplier and, when the player touches it, hands that multiplier to the
 * score and may win the level.
 */
#include "framework/views/Multipler.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/ScoreManager.h"

namespace Brindle::StackDraw {

void Multipler::OnStart() {
    if (multiplierText) multiplierText->SetText(std::to_string(multipler) + "x");
}

void Multipler::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(kPlayerTag)) return;
    ServiceContainer& services = ServiceContainer::Instance();
    // The multiplier is stored before the state turns to WIN, so code reacting to the win already
    // finds this gate's value.
    if (auto* score = services.GetFromScene<ScoreManager>(); score && !score->IsDestroyed())
        score->SetMultipler(multipler);
    if (!winOnTouch) return;
    if (auto* states = services.GetFromScene<GameStateManager>(); states && !states->IsDestroyed())
        states->SetState(GameState::WIN);
}

}  // namespace Brindle::StackDraw
