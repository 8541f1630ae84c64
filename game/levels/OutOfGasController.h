#pragma once
// Ends a level that can no longer be won by farting: while PLAYING, when the gas the player
// holds plus the gas of the food still lying in the level (capped at the player's capacity)
// is below what one fart needs (the fart button's minGasCharge), and the player is neither
// farting nor draining, and that has held for `beatSeconds` of unscaled frame time in a row,
// it invokes onOutOfGas (the scene shows the cause) and requests GAME_OVER.
//
// The beat is longer than the level result's own waits (one second after the last area, two
// after the last person), so a fart that settles the level is always answered by its result
// first: a state other than PLAYING stops the count. A paused level counts nothing. The food
// is taken from the level's root when the level is created; food whose object is inactive has
// been eaten. Food the player cannot walk to (behind a door or a gate still shut) is not left
// to eat: the level's floor is mapped for that, again every kRemapSeconds while the player
// cannot pay for a fart from the gas held alone.

#include <vector>

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"

namespace Brindle {
class GameStateManager;
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class FartButton;
class Food;
class Player;

class OutOfGasController : public engine::Behaviour {
public:
    // Set in the scene.
    Player* player = nullptr;
    FartButton* fartButton = nullptr;  // its minGasCharge is the price of a fart (1 without it)
    GameStateManager* gameStateManager = nullptr;  // the scene's when not set
    float beatSeconds = 2.5f;
    engine::BindableEvent<> onOutOfGas;

    // True while the player can still pay for a fart, now or after eating what is left.
    bool CanStillFart();
    static constexpr float kRemapSeconds = 2.0f;
    // Gas that the food still lying in the level would give, all of it or only what the player
    // can walk to.
    int FoodLeft() const;
    int FoodInReach();

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);
    bool Settled() const;

    std::vector<Food*> food_;
    engine::SceneObject* levelRoot_ = nullptr;
    std::vector<Food*> inReach_;  // of food_, what the player could walk to at the last map
    float sinceMapped_ = 0;
    bool mapped_ = false;
    float stuckFor_ = 0;
    bool ended_ = false;
};

}  // namespace Brindle::Puffgrove
