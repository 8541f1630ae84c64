#pragma once
// An inspector-bindable event carrying one int (score, currency and level changes).

#include "framework/core/events/GenericEvent.h"

namespace Brindle {

using IntEvent = Events::GenericEvent<int>;

}  // namespace Brindle
