#pragma once
// A piece of food lying in the level: the player eats it by walking into it (its collider is
// made a trigger on creation). Eating only raises onEat; hiding or removing the food is what
// the scene binds there.

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Component.h"
#include "game/player/IFood.h"

namespace Brindle::Puffgrove {

class Food : public engine::Behaviour, public IFood {
public:
    int value = 1;  // units of gas
    engine::BindableEvent<> onEat;

    int Value() const override { return value; }
    void Eat() override;

    void OnCreate() override;
};

}  // namespace Brindle::Puffgrove
