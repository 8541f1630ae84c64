#pragma once
// Shows the best score ever reached: read from ScoreService on enable, then whatever
// UpdateText is given, with a bump of scale.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Brindle {

class ScoreService;

class BestScoreDisplayView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* textScore = nullptr;
    float animationTime = 0.2f;
    float amountPush = 0.2f;
    // Obtained on enable.
    ScoreService* scoreManager = nullptr;

    // Bumps, then shows `value`.
    void UpdateText(int value);
    void SetText(const std::string& current);

    void OnEnable() override;
};

}  // namespace Brindle
