#pragma once
// What the player's fart notices carry. The time share is the stored fart time over a full
// charge's time, not over the time stored when this fart began.

namespace Brindle::Puffgrove {

struct FartEventArgs {
    float percentageOfGasRemaining = 0;  // gas charge / capacity
    float percentageTimeRemaining = 0;   // stored fart time / fart time of a full charge

    FartEventArgs(float percentageOfGasRemaining, float percentageTimeRemaining)
        : percentageOfGasRemaining(percentageOfGasRemaining), percentageTimeRemaining(percentageTimeRemaining) {}
};

}  // namespace Brindle::Puffgrove
