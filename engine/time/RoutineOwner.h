#pragma once
// What a routine can belong to (a behaviour): the scheduler ends the owner's routines once it is
// gone, and StopOwner ends them on request. Declared here so that time needs nothing of the scene.

namespace engine {

class RoutineOwner {
public:
    // Destroyed, or no longer active: its waiting routines are dropped instead of resumed.
    virtual bool RoutineOwnerGone() const = 0;

protected:
    ~RoutineOwner() = default;
};

}  // namespace engine
