#include "app/Autopilot.h"

#include <iostream>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameStateManager.h"
#include "framework/core/ServiceContainer.h"
#include "game/levels/ForceLevelResult.h"

namespace app {

namespace {

// Seconds of real time the autopilot waits before acting, so a person watching can follow.
constexpr double kThinkSeconds = 0.75;
constexpr double kResultSeconds = 2.0;
constexpr double kGiveUpSeconds = 60.0;

Brindle::GameStateManager* Manager(engine::Runtime& runtime) {
    if (!runtime.HasScene()) return nullptr;
    return runtime.ActiveScene().FindObjectOfType<Brindle::GameStateManager>();
}

}  // namespace

bool Autopilot::TapButtonBoundTo(const std::string& call) {
    for (engine::Button* b : runtime_.ActiveScene().FindObjectsOfType<engine::Button>(false)) {
        if (!b->IsActiveAndEnabled() || !b->Interactable()) continue;
        bool bound = false;
        for (auto& binding : b->onClick.Bindings()) bound |= binding.label == call;
        if (!bound) continue;
        engine::Vec2 at{0, 0};
        if (auto* rect = b->GetComponent<engine::RectTransform>()) {
            engine::Rect r = rect->ScreenRect();
            at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        }
        engine::Input::SimulatePointer(true, at);
        tapHeld_ = true;
        tapX_ = at.x;
        tapY_ = at.y;
        return true;
    }
    return false;
}

void Autopilot::ReleaseTap() {
    if (!tapHeld_) return;
    engine::Input::SimulatePointer(false, {tapX_, tapY_});
    tapHeld_ = false;
}

void Autopilot::BeforeFrame() {
    ReleaseTap();
    Brindle::GameStateManager* manager = Manager(runtime_);
    if (!manager) return;
    int state = static_cast<int>(manager->GameState());
    double now = engine::Time::RealtimeSinceStartup();
    if (state != lastState_) {
        lastState_ = state;
        stateEnteredAt_ = now;
        movedOn_ = false;
    }
    double inState = now - stateEnteredAt_;
    switch (manager->GameState()) {
        case Brindle::GameState::READY:
            if (inState >= kThinkSeconds && !movedOn_) movedOn_ = TapButtonBoundTo("LevelStartAction.Execute");
            break;
        case Brindle::GameState::PLAYING:
            if (!options_.forceResult.empty() && inState >= kThinkSeconds && !movedOn_) {
                movedOn_ = Brindle::Puffgrove::ForceLevelResult(options_.forceResult == "win");
            } else if (inState >= kGiveUpSeconds && !movedOn_) {
                std::cout << "autopilot: no result after " << kGiveUpSeconds << " s, retrying the level" << std::endl;
                movedOn_ = true;
                runtime_.RequestReload();
            }
            break;
        case Brindle::GameState::WIN:
        case Brindle::GameState::GAME_OVER:
            if (inState >= kResultSeconds && !movedOn_) {
                movedOn_ = true;
                ++results_;
                if (options_.levels > 0 && results_ >= options_.levels) {
                    done_ = true;
                    break;
                }
                if (!TapButtonBoundTo("ClaimButton.Claim") && !TapButtonBoundTo("SceneLoader.Reload")) runtime_.RequestReload();
            }
            break;
        default:
            break;
    }
}

void Autopilot::AfterFrame() {}

}  // namespace app
