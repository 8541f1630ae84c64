#pragma once
// The player character's gas. Eating food tagged "Burrito" fills an integer charge up to
// gasChargeCapacity; the charge is held as stored fart time, fartTime / gasChargeCapacity
// seconds a unit. A fart freezes the character in a squat, plays the fart cloud and drains the
// stored time to zero over exactly that many seconds of game time; at zero the shit step
// follows and the fart ends.
//
// Every step is announced twice: first the bindable event (sounds and effects wired in the
// scene), then the class-wide static event that code listens to. Static handlers run in the
// order they subscribed; a subscriber removes itself on destruction (and the engine drops the
// handlers of a destroyed owner anyway).
//
//   OnEat        (player, charge after the eat)                 every eat
//   OnFart       (player, gas and time shares)                  every frame of the drain
//   OnStartFart  (player, gas and time shares at the start)     every accepted StartFart
//   OnStopFart   (player, charge when the notice fires)         stopFartDelay real seconds after
//                                                               each StopFart
//   OnStartShit  (player)                                       the drain reaching zero
//
// Releasing the button (StopFart) only ends the visible fart: the drain keeps running, keeps
// raising OnFart, and at zero runs the shit step and StopFart once more. StopAllTween (the end
// of the level) cancels the drain and the latest pending stop notice.
//
// Food eaten during a drain adds to what is left, and the drain goes on from the new amount
// (restarted, with its easing, over the time it now has to drain). While the button is held
// the food joins the fart and drains with it. After the release the drain only finishes the
// gas the fart had: the food stays in the tank, the drain ends at it with StopFart but without
// the shit step (the tank is not empty), and the range shows again if the gas left can fart. A
// released drain that the food fills up entirely simply ends, with no stop of its own (and the
// range shows as well).
//
// Requires Fart, FartRangeController and CharacterMover on its object; uses the object's
// CharacterJoystickController. All of these are looked up on creation.

#include <algorithm>
#include <vector>

#include "engine/events/Event.h"
#include "engine/physics/Collider.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/player/EatEventArgs.h"
#include "game/player/FartEventArgs.h"
#include "game/player/IFood.h"

namespace Brindle::Puffgrove {

class CharacterJoystickController;
class CharacterMover;
class CharacterSkin;
class CharacterSkinData;
class Fart;
class FartRangeController;

class Player : public engine::Behaviour {
public:
    static inline engine::Event<Player*, EatEventArgs> OnEat;
    static inline engine::Event<Player*, FartEventArgs> OnFart;
    static inline engine::Event<Player*, FartEventArgs> OnStartFart;
    static inline engine::Event<Player*, EatEventArgs> OnStopFart;
    static inline engine::Event<Player*> OnStartShit;

    // Tag of the colliders the player eats.
    static constexpr const char* kFoodTag = "Burrito";
    static constexpr const char* kFartAnimation = "Overhead Squat";
    static constexpr const char* kFallAnimation = "Sweep Fall";

    // Set in the scene.
    int gasChargeCapacity = 5;
    float fartTime = 2.0f;       // seconds of fart a full charge holds
    float stopFartDelay = 0.2f;  // real seconds from StopFart to OnStopFart
    // Events.
    engine::BindableEvent<> onEat;
    engine::BindableEvent<> onStartFart;
    engine::BindableEvent<> onStopFart;
    engine::BindableEvent<> onShit;

    // Run time.
    engine::Tween fartTween;           // the running drain
    engine::Tween stopFartDelayTween;  // the latest pending stop notice
    Fart* fartController = nullptr;
    FartRangeController* fartRangeController = nullptr;
    std::vector<CharacterSkin*> skins;
    Brindle::Puffgrove::CharacterMover* characterMover = nullptr;
    CharacterJoystickController* characterController = nullptr;

    int CurrentGasCharge() const { return currentGasCharge_; }
    float CurrentFartTime() const { return currentFartTime_; }
    bool IsFarting() const { return isFarting_; }
    // Set by Fall and never cleared.
    bool Fallen() const { return fallen_; }
    // The joystick steering (not the engine's character controller).
    CharacterJoystickController* CharacterController() const { return characterController; }
    Brindle::Puffgrove::CharacterMover* CharacterMover() const { return characterMover; }

    // Takes the food's gas (clamped to the capacity from above only), sizes the range cone,
    // shows it when the charge becomes exactly 2, tells the food, then announces the eat.
    // Called from the trigger contact; it does not check for a full charge itself. During a
    // drain the drain goes on from the new amount (see above).
    void Eat(IFood& food);
    // Freezes the character in the squat and starts draining the stored fart time. Refused
    // while a stop notice is pending; otherwise restarts any drain under way from the time
    // that is left. It does not look at the charge: the fart button guards that.
    void StartFart();
    // Gives movement back, stops the cloud, hides the range and schedules the stop notice.
    // The drain is left running.
    void StopFart();
    // A guard caught the player: movement off for good (until a later StopFart), fall animation.
    void Fall();
    // Level end: cancels the drain and the latest stop notice; IsFarting becomes false.
    void StopAllTween();
    // Shows the skins whose data hashes to `id` (the last one's animator drives the mover) and
    // hides the rest. An id that matches nothing hides every skin.
    void SetSkin(const CharacterSkinData& skin);
    void SetSkin(int id);

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

    Player();
    ~Player() override;
    // What object.GetComponent<Player>() finds, from a list kept as players come and go rather
    // than a type scan: guards ask it about every person they see, every other frame.
    static Player* On(const engine::SceneObject& object);

private:
    static inline std::vector<Player*> all_;  // every player alive, destroyed ones included

    void AddGas(int value);
    void Shit();
    // (Re)starts the drain from the stored time down to drainFloor_.
    void StartDrain();
    void DrainStep(float t);
    // After a drain that kept gas: the range sized to it, shown when it can pay for a fart.
    void ShowRangeForGasLeft();
    // Content may hold a capacity or fart time of 0 (or worse): such a player simply holds no
    // gas, instead of dividing by zero into infinite durations and a charge of INT_MIN.
    int Capacity() const { return std::max(gasChargeCapacity, 0); }
    float UnitTime() const;
    FartEventArgs FartShares() const;

    int currentGasCharge_ = 0;
    float currentFartTime_ = 0;
    // Stored time the running drain stops at: food eaten after the button was let go.
    float drainFloor_ = 0;
    bool isFarting_ = false;
    bool fallen_ = false;
};

}  // namespace Brindle::Puffgrove
