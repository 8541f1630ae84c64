#pragma once
// The immutable state record behind IAnimatorState; made only through Create.

#include <string>

#include "framework/movement/IAnimatorState.h"

namespace Brindle {

class AnimatorState final : public IAnimatorState {
public:
    static AnimatorStateRef Create(std::string name);

    const std::string& Name() const override { return name_; }
    int State() const override { return state_; }

private:
    AnimatorState(std::string name, int state) : name_(std::move(name)), state_(state) {}

    const std::string name_;
    const int state_;
};

}  // namespace Brindle
