/*
 * Turns the static finish event into a single call of this object's own bound event.
 */
#include "framework/core/FinishLineCrossedListener.h"

#include "framework/core/FinishLineCrossedAction.h"

namespace Brindle {

void FinishLineCrossedListener::OnCreate() {
    FinishLineCrossedAction::OnFinishLineCrossed.Add(this, &FinishLineCrossedListener::FinishLineCrossedHandler);
}

void FinishLineCrossedListener::OnDestroy() {
    FinishLineCrossedAction::OnFinishLineCrossed.Remove(this, &FinishLineCrossedListener::FinishLineCrossedHandler);
}

void FinishLineCrossedListener::FinishLineCrossedHandler() {
    // Unsubscribing before the invoke keeps a bound call that raises the static event again from
    // re-entering this handler.
    FinishLineCrossedAction::OnFinishLineCrossed.Remove(this, &FinishLineCrossedListener::FinishLineCrossedHandler);
    OnFinishLineCrossed.Invoke();
}

}  // namespace Brindle
