#pragma once
// Puts the level's numbers into a label each time it is shown (a result window): `format` with
// {0} for the people infected, {1} for the people of the level and {2} for the people one star
// needs (the level result's rule: floor(people x the one-star share)).
// Without a goal controller or a built stealth level it shows nothing new.

#include <string>

#include "engine/scene/Component.h"

namespace engine { class Text; }

namespace Brindle::Puffgrove {

class LevelResultController;
class PeopleGoalController;

class ResultNumbersView : public engine::Behaviour {
public:
    // Set in the scene.
    PeopleGoalController* goal = nullptr;
    LevelResultController* levelResult = nullptr;
    engine::Text* text = nullptr;
    std::string format = "{0} of {1} stunk, {2} needed";

    // The label for the numbers now.
    std::string Numbers() const;

    void OnEnable() override;
};

}  // namespace Brindle::Puffgrove
