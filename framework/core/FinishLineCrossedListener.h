#pragma once
// One-shot: on the first FinishLineCrossedAction after its creation, unsubscribes and raises its
// own OnFinishLineCrossed. Unsubscribes on destruction if it has not acted.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace Brindle {

class FinishLineCrossedListener : public engine::Behaviour {
public:
    engine::BindableEvent<> OnFinishLineCrossed;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void FinishLineCrossedHandler();
};

}  // namespace Brindle
