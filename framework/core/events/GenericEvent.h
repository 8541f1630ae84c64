#pragma once
// The inspector-bindable event with one argument of type T, base shape of the typed events
// (IntEvent and the like). It lives in Brindle::Events because Brindle::GenericEvent is the keyed
// scene event behaviour.

#include "engine/scene/BindableEvent.h"

namespace Brindle::Events {

template <class T>
using GenericEvent = engine::BindableEvent<T>;

}  // namespace Brindle::Events
