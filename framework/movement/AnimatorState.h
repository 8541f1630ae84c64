#pragma once
// The immutable state record behind IAnimatorState; made only through Create.

#include <string>

#include "framework/movement/IAnimatorState.h"

namespace Brindle {

class AnimatorState final : public IAnimatorState {
public:
    static AnimatorStateRef Create(std::string name);

    const std::string& Name() const override { return name; }
    int State() const override { return state; }

private:
    AnimatorState(std::string name, int state) : name(std::move(name)), state(state) {}

    const std::string name;
    const int state;
};

}  // namespace Brindle
