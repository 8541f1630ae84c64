#pragma once
// The one-line hint a level opens with, the first time a mechanic appears: a LevelHint on the
// level template carries the text, and the scene's LevelHintView shows it in `label` (and
// activates `panel`) when that level is built. Levels without a hint leave the view as the
// scene set it: the scene's own first-level steps, `label` then `nextLabel`, moved on by
// NextStep (the scene binds it to the moment the player can fart). A level's own hint stays
// up: NextStep leaves it alone.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Brindle {
class ILevel;
class LevelCreator;
}  // namespace Brindle

namespace Brindle::Puffgrove {

class LevelHint : public engine::Behaviour {
public:
    std::string text;
};

class LevelHintView : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Text* label = nullptr;
    engine::Transform* panel = nullptr;
    engine::Text* nextLabel = nullptr;

    // Hides `label` and shows `nextLabel`, unless `label` holds the level's own hint.
    void NextStep();

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnLevelCreatedHandler(LevelCreator* sender, ILevel* level);

    bool levelHint_ = false;
};

}  // namespace Brindle::Puffgrove
