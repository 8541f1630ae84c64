/*
 * Passes the flag to the scene's sound manager as its mute status; without a live manager the flag
 * is not stored either.
 */
#include "framework/services/SetSoundActiveAction.h"

#include "framework/core/ServiceContainer.h"
#include "framework/services/SoundMananger.h"

namespace Brindle {

void SetSoundActiveAction::Execute(bool active) {
    SoundMananger* manager = ServiceContainer::Instance().GetFromScene<SoundMananger>();
    if (manager && !manager->IsDestroyed()) manager->SetMuteStatus(active);
}

}  // namespace Brindle
