/*
 * Broadcasts a key and its sender through one static event.
 */
#include "framework/core/GenericEvent.h"

namespace Brindle {

void GenericEvent::Dispatch(const std::string& key) {
    if (OnDispatch.HasHandlers()) OnDispatch.Raise(this, key);
}

}  // namespace Brindle
