/*
 * Chooses a quality level from graphics memory, guarded by a static flag that outlives scenes.
 */
#include "framework/core/QualityHelper.h"

#include "engine/scene/DeviceSettings.h"

namespace Brindle {

void QualityHelper::OnCreate() {
    if (QualitySetted) return;
    int memory = engine::DeviceSettings::GraphicsMemorySize();
    // For example, 512 gives level 0, 513 and 1023 give level 1, and 1024 changes nothing.
    if (memory <= 512)
        engine::DeviceSettings::SetQualityLevel(0);
    else if (memory < 1024)
        engine::DeviceSettings::SetQualityLevel(1);
    QualitySetted = true;
}

}  // namespace Brindle
