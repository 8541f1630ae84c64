#pragma once
// Turns trigger entries and exits of objects with one tag into inspector-bindable events.

#include <string>

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace engine { class SceneObject; }

namespace Brindle {

struct TriggerListenerEventPayload {
    engine::SceneObject* otherCollider = nullptr;  // the object of the other collider
};

using TriggerListenerEvent = engine::BindableEvent<TriggerListenerEventPayload>;

class TriggerListener : public engine::Behaviour {
public:
    std::string targetTag;
    TriggerListenerEvent onFire;
    TriggerListenerEvent onExit;

    const std::string& TargetTag() const { return targetTag; }
    void SetTargetTag(std::string tag) { targetTag = std::move(tag); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Brindle
