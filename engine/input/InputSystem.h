#pragma once
// Step 1 of the frame: turns the window's SDL events into Input's pointers (the left mouse
// button, and each finger under the id SDL gives it), keeps
// Input's screen size equal to the window's drawable size, and notes a close request. Without a
// window (headless runs, tests) only simulated input arrives and SDL is never touched.
//
// Add it before any system that reads the pointer in its own ReadInput (the interface).

#include "engine/math/Vector.h"
#include "engine/scene/System.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class InputSystem : public System {
public:
    // The window must outlive this system.
    explicit InputSystem(SDL_Window* window = nullptr);

    void ReadInput() override;

    // Translates one SDL event. Public so tests can feed synthetic mouse and finger events;
    // without a window, coordinates are taken as pixels of Input's screen size.
    void HandleEvent(const SDL_Event& event);

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromFinger(float x, float y) const;

    SDL_Window* window_;
};

}  // namespace engine
