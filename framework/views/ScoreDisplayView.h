#pragma once
// Shows the run's score, and optionally its multiplier ("{0}x") and total. On enable it reads
// the scene's ScoreManager once; afterwards it shows whatever UpdateText is given (the scene
// binds UpdateText to ScoreManager.onChange), with a bump of scale. Texts left unset are
// skipped; without a ScoreManager in the scene nothing is shown on enable.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Brindle {

class ScoreManager;

class ScoreDisplayView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* textScore = nullptr;
    engine::Text* multiplerScoreText = nullptr;  // may be absent
    engine::Text* totalScoreText = nullptr;      // may be absent
    float animationTime = 0.2f;
    float amountPush = 0.2f;
    // Found on enable.
    ScoreManager* scoreManager = nullptr;

    // Bumps, then shows `value` as the score; the multiplier and total are left as they are.
    void UpdateText(int value);
    // `text` (when set) shows `current`.
    void SetText(const std::string& current, engine::Text* text);

    void OnEnable() override;

private:
    void RenewText();
};

}  // namespace Brindle
