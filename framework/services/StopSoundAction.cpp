/*
 * Looks the sound player up afresh on each call, so no pointer to it is held between events.
 */
#include "framework/services/StopSoundAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/SoundMananger.h"

namespace Brindle {

void StopSoundAction::Execute() {
    SoundMananger* manager = ServiceContainer::Instance().GetFromScene<SoundMananger>();
    if (manager && !manager->IsDestroyed()) manager->Stop(soundName);
}

}  // namespace Brindle
