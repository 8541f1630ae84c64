#pragma once
// A person of the level. The first particle of the fart cloud that reaches it infects it:
// onBadSmell is invoked (bound calls, then run-time listeners such as the goal bar), then
// OnInfected is raised, so every onBadSmell listener has run before the detection areas hear of
// the infection. Later hits change nothing. Protect() makes the person immune without
// announcing anything; a protected person is never infected nor counted.
//
// On creation it takes the first AnimatorController on its object or its active children; on
// start it plays `startAnimation` by name, if one is set and a controller was found.

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/people/IInfectable.h"
#include "game/people/IProtector.h"

namespace Brindle {
class AnimatorController;
}

namespace Brindle::Puffgrove {

class Person : public engine::Behaviour, public IInfectable, public IProtector {
public:
    // Raised once per person, at its first infection, after its onBadSmell.
    static inline engine::Event<Person*> OnInfected;

    // Set in the scene.
    std::string startAnimation;
    engine::BindableEvent<> onBadSmell;

    // Run time: true once infected or protected; never false again.
    bool badSmell = false;
    AnimatorController* animatorController = nullptr;

    void Infect() override;
    void Protect() override;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Brindle::Puffgrove
