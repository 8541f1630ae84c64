#pragma once
// Raises onCatch for every GenericEvent dispatch whose key equals `key` exactly (case-sensitive).
// Subscribed from creation to destruction.

#include <string>

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace Brindle {

class GenericEvent;

class GenericEventListener : public engine::Behaviour {
public:
    std::string key;
    engine::BindableEvent<> onCatch;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void DispatchHandler(GenericEvent* sender, const std::string& dispatched);
};

}  // namespace Brindle
