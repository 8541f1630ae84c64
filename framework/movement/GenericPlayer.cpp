/*
 * Turns contact with a tagged object into death. Both contact handlers check the tag and call the
 * virtual Die, so a derived player's override is reached from either.
 */
#include "framework/movement/GenericPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "framework/movement/AnimatorController.h"

namespace Brindle {

void GenericPlayer::Die() {
    if (animatorController && !animatorController->IsDestroyed()) animatorController->SetState(std::string("Fall"));
    if (auto* states = ServiceContainer::Instance().GetFromScene<GameStateManager>(); states && !states->IsDestroyed())
        states->SetState(GameState::GAME_OVER);
    // Raised even when no animator or state manager was found, and after the state change so
    // handlers see the new state.
    OnDie.Raise();
}

void GenericPlayer::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.object && collision.object->CompareTag(BadObjectTag)) Die();
}

void GenericPlayer::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag(BadObjectTag)) Die();
}

}  // namespace Brindle
