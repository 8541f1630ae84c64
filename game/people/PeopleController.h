#pragma once
// A plain count of the infected people of the scene. On creation it takes every Person on an
// active object of the loaded scene and listens to each one's onBadSmell; people created later
// (inside a level built afterwards, for one) are not included.

#include <vector>

#include "engine/scene/Component.h"

namespace Brindle::Puffgrove {
class Person;
}

namespace Brindle {

class PeopleController : public engine::Behaviour {
public:
    // Run time: the people found on creation.
    std::vector<Puffgrove::Person*> people;

    int InfectedPeople() const { return infectedPeople_; }

    void OnCreate() override;

private:
    int infectedPeople_ = 0;
};

}  // namespace Brindle
