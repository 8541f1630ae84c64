/*
 * Reacts to dispatches from any GenericEvent, ignoring the sender and comparing the key alone.
 */
#include "framework/core/GenericEventListener.h"

#include "framework/core/GenericEvent.h"

namespace Brindle {

void GenericEventListener::OnCreate() { GenericEvent::OnDispatch.Add(this, &GenericEventListener::DispatchHandler); }

void GenericEventListener::OnDestroy() {
    GenericEvent::OnDispatch.Remove(this, &GenericEventListener::DispatchHandler);
}

void GenericEventListener::DispatchHandler(GenericEvent*, const std::string& dispatched) {
    // The key is read at dispatch time, so a changed key applies from the next one; "door" does
    // not match "Door".
    if (dispatched == key) onCatch.Invoke();
}

}  // namespace Brindle
