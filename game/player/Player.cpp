#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterJoystickController.h"
#include "game/player/CharacterMover.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/Fart.h"
#include "game/player/FartRangeController.h"

namespace Brindle::Puffgrove {

Player::Player() { all_.push_back(this); }

Player::~Player() { std::erase(all_, this); }

Player* Player::On(const engine::SceneObject& object) {
    Player* found = nullptr;
    for (Player* p : all_) {
        if (&p->Object() != &object || p->IsDestroyed()) continue;
        // Two on one object: the first in the object's order, as GetComponent picks it.
        if (found) return object.GetComponent<Player>();
        found = p;
    }
    return found;
}

void Player::OnCreate() {
    fartController = GetComponent<Fart>();
    fartRangeController = GetComponent<FartRangeController>();
    // Active ones only: every skin object must be active when the player is created.
    skins = Object().GetComponentsInChildren<CharacterSkin>(false);
    characterMover = GetComponent<Brindle::Puffgrove::CharacterMover>();
    characterController = GetComponent<CharacterJoystickController>();
}

void Player::OnStart() {
    if (fartRangeController) fartRangeController->Hide();
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(kFoodTag) || currentGasCharge_ >= Capacity()) return;
    // Food without a food component is a scene mistake; walking through it must not crash.
    if (auto* food = other.Object().GetComponent<IFood>()) Eat(*food);
}

void Player::Eat(IFood& food) {
    const bool draining = fartTween.IsActive();
    bool drainOver = false;
    AddGas(food.Value());
    if (draining) {
        // Without this the next drain step would write the drain's own time over the new charge
        // and the food would be lost. A released fart keeps draining only the gas it had.
        if (isFarting_) {
            StartDrain();
        } else {
            drainFloor_ = std::clamp(drainFloor_ + UnitTime() * static_cast<float>(food.Value()), 0.0f,
                                     std::max(currentFartTime_, 0.0f));
            if (currentFartTime_ > drainFloor_) {
                StartDrain();
            } else {
                // The food took the place of all that was left: the drain is over, quietly (the
                // eat below reports the charge; no stop notice holds off the next press).
                fartTween.Kill();
                drainFloor_ = 0;
                drainOver = true;
            }
        }
    }
    if (fartRangeController) {
        fartRangeController->SetLevel(currentGasCharge_);
        if (currentGasCharge_ == 2) fartRangeController->Show();
    }
    if (drainOver) ShowRangeForGasLeft();
    food.Eat();
    onEat.Invoke();
    OnEat.Raise(this, EatEventArgs(currentGasCharge_, gasChargeCapacity));
}

void Player::AddGas(int value) {
    currentGasCharge_ = static_cast<int>(
        std::min(static_cast<long long>(currentGasCharge_) + value, static_cast<long long>(Capacity())));
    // Recomputed from the charge: a partly drained unit is lost on the next eat.
    currentFartTime_ = UnitTime() * static_cast<float>(currentGasCharge_);
}

void Player::StartFart() {
    // A new fart cannot start while the last stop has not been announced yet.
    if (stopFartDelayTween.IsActive()) return;
    if (characterMover) characterMover->SetEnabled(false);
    if (characterController) characterController->SetEnabled(false);
    if (characterMover) characterMover->SetAnimation(kFartAnimation);
    isFarting_ = true;
    drainFloor_ = 0;
    StartDrain();
    if (fartController) fartController->Farting(currentGasCharge_);
    onStartFart.Invoke();
    OnStartFart.Raise(this, FartShares());
}

void Player::StartDrain() {
    fartTween.Kill();
    const float from = currentFartTime_ - drainFloor_;
    fartTween = engine::Tween::Float(from, 0, std::max(from, 0.0f), [this](float t) { DrainStep(t); });
    fartTween.SetEase(engine::Ease::OutQuad).SetLink(*this);
}

void Player::DrainStep(float t) {
    currentFartTime_ = drainFloor_ + t;
    // Halves go to the even neighbour (the default rounding mode).
    const float unit = UnitTime();
    currentGasCharge_ = unit > 0 ? std::clamp(static_cast<int>(std::nearbyint(std::min(currentFartTime_, fartTime) / unit)), 0, Capacity()) : 0;
    OnFart.Raise(this, FartShares());
    if (t > 0) return;
    drainFloor_ = 0;
    if (currentFartTime_ <= 0) {
        Shit();
        StopFart();
        return;
    }
    // The fart's own gas is spent; what was eaten after the release stays.
    fartTween.Kill();
    StopFart();
    ShowRangeForGasLeft();
}

void Player::ShowRangeForGasLeft() {
    if (!fartRangeController) return;
    fartRangeController->SetLevel(currentGasCharge_);
    if (currentGasCharge_ >= 2) fartRangeController->Show();
}

void Player::Shit() {
    if (fartController) fartController->StopFart();
    fartTween.Kill();
    onShit.Invoke();
    OnStartShit.Raise(this);
}

void Player::StopFart() {
    if (characterMover) characterMover->SetEnabled(true);
    if (characterController) characterController->SetEnabled(true);
    isFarting_ = false;
    if (fartRangeController) fartRangeController->Hide();
    if (fartController) fartController->StopFart();
    onStopFart.Invoke();
    // Each stop announces itself; a later stop takes over the handle without cancelling this
    // one. The charge is read when the notice fires: the drain may have lowered it meanwhile.
    stopFartDelayTween = engine::Tween::DelayedCall(stopFartDelay, [this] {
        OnStopFart.Raise(this, EatEventArgs(currentGasCharge_, gasChargeCapacity));
    });
    stopFartDelayTween.SetLink(*this);
}

void Player::Fall() {
    if (characterController) characterController->SetEnabled(false);
    if (characterMover) characterMover->SetEnabled(false);
    fallen_ = true;
    if (characterMover) characterMover->SetAnimation(kFallAnimation);
}

void Player::StopAllTween() {
    isFarting_ = false;
    fartTween.Kill();
    stopFartDelayTween.Kill();
}

void Player::SetSkin(const CharacterSkinData& skin) { SetSkin(skin.GetHashCode()); }

void Player::SetSkin(int id) {
    for (CharacterSkin* skin : skins) {
        if (skin->IsDestroyed()) continue;
        const bool match = skin->SkinData() && skin->SkinData()->GetHashCode() == id;
        skin->Object().SetActive(match);
        if (match && characterMover) characterMover->SetAnimatorController(skin->AnimatorController());
    }
}

float Player::UnitTime() const {
    if (Capacity() == 0 || !(fartTime > 0) || !std::isfinite(fartTime)) return 0;
    return fartTime / static_cast<float>(Capacity());
}

FartEventArgs Player::FartShares() const {
    if (UnitTime() == 0) return FartEventArgs(0, 0);
    return FartEventArgs(static_cast<float>(currentGasCharge_) / static_cast<float>(Capacity()),
                         currentFartTime_ / fartTime);
}

}  // namespace Brindle::Puffgrove
