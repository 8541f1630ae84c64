#pragma once
// The score of this run and its multiplier; the front that views and actions talk to. On WIN it
// stores multipler x Current as the run's score (ScoreService), with the multiplier as last set,
// so a run in which nothing set one scores 0.
//
// It subscribes to the scene's GameStateManager on start, before the level-clear listener does
// (execution order), so the win report carries this run's score.

#include "engine/scene/Component.h"
#include "framework/core/GameState.h"
#include "framework/core/IntEvent.h"

namespace Brindle {

class GameStateManager;
class ScoreService;

class ScoreManager : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = -10;

    // Raised with the new Current after every accepted Add.
    IntEvent onChange;
    ScoreService* scoreService = nullptr;
    int multipler = 0;

    int Current() const { return current_; }
    int Best() const;
    // multipler x Current with the multiplier as stored (0 until one is set), saturated to int.
    int Total() const;
    // At least 1 when read; stored unchanged when set.
    int Multipler() const { return multipler > 1 ? multipler : 1; }
    void SetMultipler(int value) { multipler = value; }
    // A negative value is ignored; otherwise Current grows by it (saturating) and onChange is
    // raised, for 0 too.
    void Add(int value);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void StateChangeEventHandler(GameState state);

    int current_ = 0;
};

}  // namespace Brindle
