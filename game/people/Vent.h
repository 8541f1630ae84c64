#pragma once
// An infectable prop that only fires a scene event: the first particle hit invokes onActive;
// later hits do nothing (a vent blows once per level).

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/people/IInfectable.h"

namespace Brindle::Puffgrove {

class Vent : public engine::Behaviour, public IInfectable {
public:
    engine::BindableEvent<> onActive;

    // True until the vent's first infection.
    bool CanBeInfected() const { return canBeInfected_; }

    void Infect() override;

private:
    bool canBeInfected_ = true;
};

}  // namespace Brindle::Puffgrove
