#pragma once
// The only code that talks to the social-network SDK. Its start-up completes on a later frame;
// app events sent before that, or after a failed start-up, are dropped, not queued.
// The start-up's outcome is the one thing the game writes to the debug log (std::clog):
// "Facebook SDK init OK" or "Failed to Initialize the Facebook SDK".

#include <string>

#include "engine/sdk/SocialSdk.h"
#include "engine/time/Routine.h"
#include "framework/core/IInitializer.h"
#include "framework/core/IService.h"
#include "framework/core/ServiceAttribute.h"

namespace Brindle {

class FacebookService : public IService, public IInitializer {
public:
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};

    // Starts the SDK (or signals app activation when it already runs).
    FacebookService();

    // Starts the SDK and waits, frame by frame, until its start-up has completed either way.
    engine::Routine Initialize() override;

    void SendCustom(const std::string& evtName, const engine::AppEventParameters& parameters = {}, float sumValue = 0);
    // "fb_mobile_level_achieved" with "level" (int) then "score" (float), value to sum 1.
    void LevelCompleted(int level, float score = 0);

private:
    void Init();
    // The SDK's completion handler: logs the outcome and activates the app on success.
    static void OnInitComplete();
};

}  // namespace Brindle
