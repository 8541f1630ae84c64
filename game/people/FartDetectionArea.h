#pragma once
// A volume of the level that takes part once the player starts a fart while standing inside it.
//
// Inside test: the player's or a person's pivot lies within the world axis-aligned bounds of
// `mainCollider` (bounds of a rotated box are larger than the box; the limits count as inside).
//
// Waiting: on every OnStartFart the player's position is tested; the first fart started inside
// arms the area, and later fart starts are no longer heard.
// Armed: every Person::OnInfected of a person inside the area adds one to InfectedPeople and
// raises OnInfectionDetected, for as long as the area lives (later farts, particles still in
// flight, farts started elsewhere all count). Infections from before the arming never count.
// The next OnStopFart (the player's delayed stop notice) raises OnFartDetected, once in the
// area's life, wherever the player stands by then.
//
// On creation the area finds the collider on its own object and makes it a trigger. Without a
// collider nothing is ever inside it.

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/player/EatEventArgs.h"
#include "game/player/FartEventArgs.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Brindle::Puffgrove {

class Person;
class Player;

class FartDetectionArea : public engine::Behaviour {
public:
    struct FartDetectionAreaInfectionData {
        int infecteds;  // the area's InfectedPeople after the count
        explicit FartDetectionAreaInfectionData(int infecteds) : infecteds(infecteds) {}
    };

    // Raised at most once per area: when the fart started inside it is over.
    static inline engine::Event<FartDetectionArea*> OnFartDetected;
    // Raised for each infection the area counts, with the new count.
    static inline engine::Event<FartDetectionArea*, FartDetectionAreaInfectionData> OnInfectionDetected;

    engine::Collider* mainCollider = nullptr;

    // People infected inside the area since it was armed.
    int InfectedPeople() const { return infectedPeople_; }
    bool IsInside(const engine::Transform& transform) const;
    // Armed by a fart started inside it (and from then on, for good).
    bool Armed() const { return armed_; }
    // OnFartDetected has been raised.
    bool Reported() const { return reported_; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnStartFartHandler(Player* sender, FartEventArgs args);
    void StopFartHandler(Player* sender, EatEventArgs args);
    void InfectedHandler(Person* person);

    int infectedPeople_ = 0;
    bool armed_ = false;
    bool reported_ = false;
};

}  // namespace Brindle::Puffgrove
