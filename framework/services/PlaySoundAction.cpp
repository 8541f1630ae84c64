/*
 * Plays the sound named in content through the scene's manager, looked up per call; with none, or
 * a destroyed one, it stays silent.
 */
#include "framework/services/PlaySoundAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/SoundMananger.h"

namespace Brindle {

void PlaySoundAction::Execute() {
    SoundMananger* manager = ServiceContainer::Instance().GetFromScene<SoundMananger>();
    if (manager && !manager->IsDestroyed()) manager->Play(soundName);
}

}  // namespace Brindle
