#pragma once
// The runner kit's mortal player. Touching an object tagged BadObjectTag, by collision or by
// trigger, kills it: Die() plays "Fall" on the animator of `animatorController` at once, sets the
// scene's GameStateManager to GAME_OVER, and then raises OnDie. A second deadly touch runs Die()
// again: the fall keeps playing and the state, already GAME_OVER, is not announced twice, but
// OnDie is raised again.
//
// Abstract: a game derives its player from it (Die and the contact handlers may be overridden)
// and registers the derived type with RegisterGenericPlayer (RunnerComponents.h), which also
// requires a PlayerMovementController on the object.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "framework/movement/IMortal.h"

namespace Brindle {

class AnimatorController;

class GenericPlayer : public engine::Behaviour, public IMortal {
public:
    static constexpr const char* BadObjectTag = "BadObject";

    // Set in the scene; without one the fall is not played.
    AnimatorController* animatorController = nullptr;
    // This player's death, after the state has changed. Handlers are dropped with their owners.
    engine::Event<> OnDie;

    void Die() override;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    GenericPlayer() = default;
};

}  // namespace Brindle
