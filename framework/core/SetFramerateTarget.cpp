/*
 * Hands the configured value to the engine unchecked, the default 0 included.
 */
#include "framework/core/SetFramerateTarget.h"

#include "engine/time/Time.h"

namespace Brindle {

void SetFramerateTarget::OnCreate() {
    engine::Time::SetTargetFrameRate(frameTarget);
}

}  // namespace Brindle
