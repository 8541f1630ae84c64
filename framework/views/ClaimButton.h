#pragma once
// The end-of-level reward button: shows the run's coins times the score multiplier, and on a
// click invokes onClaim at once, then delayToReleload real seconds later adds the reward
// (worked out at that moment) to the stored currency and, half a second after that, reloads
// the scene. The button never disables itself: every click schedules a claim of its own, so
// the scene uses onClaim to take the button away.
//
// A claim, once clicked, completes: add, then reload. It completes even if onClaim destroys the
// button, and even if a reload (another claim's) comes first: the pending steps outlive the
// scene and are taken up again, on time, once the next scene has loaded. A claim carried over a
// reload adds the value worked out when the old scene went, the last moment its coins existed.
// Requires a Button on its object.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Brindle {

class CoinService;
class ScoreManager;

class ClaimButton : public engine::Behaviour {
public:
    // Real seconds from the click to the reward; the reload follows kReloadDelay later.
    static constexpr float kReloadDelay = 0.5f;

    // Set in the scene.
    engine::Text* amount = nullptr;
    float delayToReleload = 2.5f;
    engine::BindableEvent<> onClaim;
    // Found on creation.
    engine::Button* button = nullptr;
    CoinService* coinService = nullptr;
    ScoreManager* scoreManager = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Coins of this scene times the multiplier (at least 1).
    int Value() const;

private:
    void ClickAction();
};

}  // namespace Brindle
