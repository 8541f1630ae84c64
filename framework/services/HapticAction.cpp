/*
 * Looks up the scene's manager on each call and maps the cue to one of its methods. The other
 * overloads and the named shortcuts all end in Execute(HapticType), so the manager check is in one
 * place.
 */
#include "framework/services/HapticAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/HapticsManager.h"

namespace Brindle {

void HapticAction::Execute(HapticType cue) {
    HapticsManager* manager = ServiceContainer::Instance().GetFromScene<HapticsManager>();
    if (!manager || manager->IsDestroyed()) return;
    switch (cue) {
        case HapticType::LIGHT: manager->Light(); break;
        case HapticType::MEDIUM: manager->Medium(); break;
        case HapticType::HEAVY: manager->Heavy(); break;
        case HapticType::SUCCESS: manager->Success(); break;
        case HapticType::FAIL: manager->Failure(); break;
    }
}

void HapticAction::Execute() { Execute(type); }

// The cast is defined for any int because HapticType is based on int32_t; 7, for example, matches
// no case.
void HapticAction::Execute(int cue) { Execute(static_cast<HapticType>(cue)); }

}  // namespace Brindle
