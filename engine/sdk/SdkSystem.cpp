/*
 * Each update advances the shared social SDK by one Tick, ignoring both time steps.
 */
#include "engine/sdk/SdkSystem.h"

#include "engine/sdk/SocialSdk.h"

namespace engine {

void SdkSystem::Update(float, float) { SocialSdk::Instance().Tick(); }

}  // namespace engine
