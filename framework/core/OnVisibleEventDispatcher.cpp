/*
 * Fires a bound event once per instance; the flag is set first, so a re-entrant call returns
 * early.
 */
#include "framework/core/OnVisibleEventDispatcher.h"

namespace Brindle {

void OnVisibleEventDispatcher::OnBecameVisible() {
    if (activated) return;
    activated = true;
    action.Invoke();
}

}  // namespace Brindle
