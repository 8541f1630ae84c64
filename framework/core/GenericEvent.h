#pragma once
// A keyed scene event: Dispatch(key) (bound in the scene) raises OnDispatch(this, key) for every
// GenericEventListener to filter by its own key.

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace Brindle {

class GenericEvent : public engine::Behaviour {
public:
    static inline engine::Event<GenericEvent*, const std::string&> OnDispatch;

    void Dispatch(const std::string& key);
};

}  // namespace Brindle
