/*
 * Turns a click into two timed steps, a claim and then a reload, that survive scene changes.
 * ClickAction schedules the claim; Schedule records it in the pending list and sets a delayed
 * call; Fire carries it out and schedules the reload the same way. The list is the shared state:
 * OnDestroy writes final values into it, and after a scene load the carrier sets new delayed calls
 * for what remains.
 */
#include "framework/views/ClaimButton.h"

#include <algorithm>
#include <limits>
#include <vector>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneLoader.h"
#include "framework/core/ServiceContainer.h"
#include "framework/services/CoinService.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/CurrencyService.h"
#include "framework/services/ScoreManager.h"

namespace Brindle {

namespace {

// The claims clicked and the reloads they owe, process-wide: a scene reload kills every delayed
// call, so what was still pending is scheduled again in the next scene.
struct PendingStep {
    int id = 0;
    bool reload = false;
    double due = 0;  // real seconds since startup
    const ClaimButton* owner = nullptr;  // gives the value while it lives
    int value = 0;                       // the value once the owner is gone
};

std::vector<PendingStep>& Pending() {
    static std::vector<PendingStep> pending;
    return pending;
}

void Schedule(const PendingStep& step);

// Delayed calls carry only an id, so one whose step is already done finds nothing and returns. The
// step is copied and erased before it acts: it then runs once, and the Schedule call below may
// push to the list without disturbing an iterator in use.
void Fire(int id) {
    auto& pending = Pending();
    auto it = std::find_if(pending.begin(), pending.end(), [id](const PendingStep& p) { return p.id == id; });
    if (it == pending.end()) return;
    PendingStep step = *it;
    pending.erase(it);
    auto& services = ServiceContainer::Instance();
    if (step.reload) {
        if (SceneLoader* loader = services.GetFromScene<SceneLoader>()) loader->Reload();
        return;
    }
    int value = step.owner ? step.owner->Value() : step.value;
    if (CurrencyManager* currency = services.GetFromScene<CurrencyManager>()) currency->Add(value);
    else services.GetSingle<CurrencyService>().SetCurrent(services.GetSingle<CurrencyService>().Current() + value);
    Schedule({0, true, engine::Time::RealtimeSinceStartup() + ClaimButton::kReloadDelay, nullptr, 0});
}

void Schedule(const PendingStep& given) {
    static int lastId = 0;
    PendingStep step = given;
    if (step.id == 0) {
        step.id = ++lastId;
        Pending().push_back(step);
    }
    const float wait = static_cast<float>(std::max(0.0, step.due - engine::Time::RealtimeSinceStartup()));
    const int id = step.id;
    engine::Tween::DelayedCall(wait, [id] { Fire(id); });
}

// Takes up, in each newly loaded scene, the steps whose delayed calls died with the last one.
class PendingCarrier {
public:
    PendingCarrier() { engine::Runtime::sceneLoaded.Add(this, &PendingCarrier::OnSceneLoaded); }

private:
    void OnSceneLoaded(engine::Scene&) {
        // Listed steps already have ids, so Schedule does not push to the list while this loop
        // walks it.
        for (const PendingStep& step : Pending()) Schedule(step);
    }
};

}  // namespace

void ClaimButton::OnCreate() {
    button = GetComponent<engine::Button>();
    auto& services = ServiceContainer::Instance();
    coinService = &services.GetSingleBySection<CoinService>();
    scoreManager = services.GetFromScene<ScoreManager>();
    if (button) button->onClick.AddListener(this, &ClaimButton::ClickAction);
}

void ClaimButton::OnEnable() {
    if (amount) amount->SetText(std::to_string(Value()));
}

void ClaimButton::OnDestroy() {
    if (button && !button->IsDestroyed()) button->onClick.RemoveListener(this, &ClaimButton::ClickAction);
    // Clearing the owner keeps Fire from calling Value() on a destroyed button.
    for (auto& step : Pending()) {
        if (step.owner != this) continue;
        step.value = Value();
        step.owner = nullptr;
    }
}

// Multiplied as long long and then clamped: 2,000,000 coins times 2,000 is 4,000,000,000, which
// becomes 2,147,483,647 where int has 32 bits.
int ClaimButton::Value() const {
    long long coins = coinService ? coinService->Coins() : 0;
    long long multiplier = scoreManager ? scoreManager->Multipler() : 1;
    long long value = coins * multiplier;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void ClaimButton::ClickAction() {
    // Built on the first click and kept for the whole process, so the scene event is subscribed to
    // once however many buttons are clicked.
    static PendingCarrier carrier;
    Schedule({0, false, engine::Time::RealtimeSinceStartup() + delayToReleload, this, 0});
    // Invoked after scheduling, so if a listener destroys the button, OnDestroy finds the claim in
    // the list and settles its value.
    onClaim.Invoke();
}

}  // namespace Brindle
