#pragma once
// Shows where the stored level stands within its group of `steps` levels: on start the item of
// the level's place in the group (level modulo steps) becomes the goal, the items before it
// become active, and the group's icon (level / steps) is shown. From level maxLevel - 1 on the
// icon is hidden; past maxLevel the whole bar is hidden.
//
// With `steps` below 1, or too few items or icons for a level, the missing parts are skipped.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Brindle {
class LevelService;
}

namespace Brindle::Puffgrove {

class PersonStepItem;

class EnvironmentStepBar : public engine::Behaviour {
public:
    // Set in the scene.
    int steps = 1;
    int maxLevel = 30;
    std::vector<PersonStepItem*> stepItems;
    engine::SceneObject* iconImageContainer = nullptr;
    engine::Image* iconContainer = nullptr;
    std::vector<engine::Sprite*> icons;

    // A private one, made with the component.
    std::unique_ptr<LevelService> levelService;

    EnvironmentStepBar();
    ~EnvironmentStepBar() override;

    // Activates stepItems 0 to amount - 1, in order.
    void Active(int amount);

    void OnStart() override;
};

}  // namespace Brindle::Puffgrove
