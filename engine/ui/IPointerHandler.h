#pragma once
// Marks a component that takes the pointer for its object. A press that hits an interface
// element goes to the nearest object, from the element hit up through its parents, carrying
// such a component (a Button, a Slider, a Joystick, or a game component that wants taps), and
// its notifications then reach every enabled component of that object. With none on the way
// up, the element hit takes them itself.

namespace engine {

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
};

}  // namespace engine
