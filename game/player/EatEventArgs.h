#pragma once
// What the player's eat and stop notices carry: the gas charge when the notice was raised and
// the capacity it is measured against.

namespace Brindle::Puffgrove {

struct EatEventArgs {
    int gasCharge = 0;
    int gasCapacity = 0;

    EatEventArgs(int gasCharge, int gasCapacity) : gasCharge(gasCharge), gasCapacity(gasCapacity) {}

    // Share of the capacity held, as a real quotient (not clamped, and not guarded against a
    // zero capacity: the scene must give the player a positive one).
    float Percentage() const { return static_cast<float>(gasCharge) / static_cast<float>(gasCapacity); }
};

}  // namespace Brindle::Puffgrove
