/*
 * Starts the social SDK from the constructor or from the Initialize routine and forwards app
 * events once it runs. Both routes end in OnInitComplete unless the SDK is already initialized, in
 * which case they only activate the app.
 */
#include "framework/services/FacebookService.h"

#include <iostream>
#include <memory>

namespace Brindle {

namespace {

engine::SocialSdk& Sdk() { return engine::SocialSdk::Instance(); }

}  // namespace

FacebookService::FacebookService() { Init(); }

void FacebookService::OnInitComplete() {
    // Completion alone does not mean success, so the SDK's state decides the outcome.
    if (!Sdk().IsInitialized()) {
        std::clog << "Failed to Initialize the Facebook SDK" << std::endl;
        return;
    }
    std::clog << "Facebook SDK init OK" << std::endl;
    Sdk().ActivateApp();
}

void FacebookService::Init() {
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
        return;
    }
    // The handler is static, so the SDK's callback holds no pointer to this service.
    Sdk().Init(&FacebookService::OnInitComplete);
}

engine::Routine FacebookService::Initialize() {
    // Shared with the SDK's callback, which may run after this routine has been dropped.
    auto loaded = std::make_shared<bool>(false);
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
        co_await engine::NextFrame{};
        co_return;
    }
    // The flag is set after the handler and whatever the outcome, so a failed start-up also ends
    // the wait, and the result is logged before the routine resumes.
    Sdk().Init([loaded] {
        OnInitComplete();
        *loaded = true;
    });
    while (!*loaded) co_await engine::NextFrame{};
}

void FacebookService::SendCustom(const std::string& evtName, const engine::AppEventParameters& parameters,
                                 float sumValue) {
    if (!Sdk().IsInitialized()) return;
    Sdk().LogAppEvent(evtName, sumValue, parameters);
}

void FacebookService::LevelCompleted(int level, float score) {
    engine::AppEventParameters parameters{{"level", level}, {"score", score}};
    SendCustom("fb_mobile_level_achieved", parameters, 1.0f);
}

}  // namespace Brindle
