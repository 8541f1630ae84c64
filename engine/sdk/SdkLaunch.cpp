#include "engine/sdk/SdkLaunch.h"

#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/sdk/HapticsDevice.h"
#include "engine/sdk/PublisherKit.h"
#include "engine/sdk/SdkRecorder.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

void RelaunchSdks() {
    SdkRecorder::Instance().Relaunch();
    SocialSdk::Instance().Relaunch();
    GameAnalyticsSdk::Instance().Relaunch();
    HapticsDevice::Instance().Relaunch();
    PublisherKit::Relaunch();
    // Last: the stand-ins' lookups above would read the file now, and a caller may still write
    // it before the first SDK call of the launch.
    SdkSettings::ReloadProcess();
}

}  // namespace engine
