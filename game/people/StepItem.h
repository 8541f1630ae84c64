#pragma once
// The plain step item: every Active() call marks it active and invokes onActive, again on a
// repeated call (callers that want one call per item test IsActive first).

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/people/IActionable.h"

namespace Brindle::Puffgrove {

class StepItem : public engine::Behaviour, public IActionable {
public:
    engine::BindableEvent<> onActive;

    bool IsActive() const override { return isActive_; }
    void Active() override;

private:
    bool isActive_ = false;
};

}  // namespace Brindle::Puffgrove
