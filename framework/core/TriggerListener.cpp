/*
 * Filters trigger contacts by tag, compared afresh each time, so changing targetTag between entry
 * and exit can yield one event without the other.
 */
#include "framework/core/TriggerListener.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Brindle {

void TriggerListener::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().CompareTag(targetTag)) onFire.Invoke({&other.Object()});
}

void TriggerListener::OnTriggerExit(engine::Collider& other) {
    if (other.Object().CompareTag(targetTag)) onExit.Invoke({&other.Object()});
}

}  // namespace Brindle
