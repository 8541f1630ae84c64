#pragma once
// Add(value), bound to any scene event, adds to the scene's ScoreManager (found on start).

#include "engine/scene/Component.h"

namespace Brindle {

class ScoreManager;

class AddScoreAction : public engine::Behaviour {
public:

    ScoreManager* scoreManager = nullptr;

    // Does nothing until a score manager has been found.
    void Add(int value);
    void OnStart() override;
};

}  // namespace Brindle
