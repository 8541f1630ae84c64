#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

#include <SDL.h>

namespace engine {

// A new run starts with no finger down and nothing queued: pointers are process-wide, and a host
// made after another (a restarted game, the next test) must not inherit its held thumbs.
InputSystem::InputSystem(SDL_Window* window) : window_(window) { Input::Reset(); }

void InputSystem::ReadInput() {
    if (window_) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (w > 0 && h > 0) Input::SetScreenSize(w, h);
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    Input::BeginFrame();
}

Vec2 InputSystem::FromWindow(int x, int y) const {
    // Window coordinates are points from the top-left; on high-density screens a point is
    // several pixels. Pixel centres keep a click on the top row inside the screen.
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Input::ScreenWidth()) / ww;
            sy = static_cast<float>(Input::ScreenHeight()) / wh;
        }
    }
    return {(x + 0.5f) * sx, Input::ScreenHeight() - (y + 0.5f) * sy};
}

Vec2 InputSystem::FromFinger(float x, float y) const {
    // Fingers come as fractions of the window, from the top-left.
    return {x * Input::ScreenWidth(), (1.0f - y) * Input::ScreenHeight()};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Input::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Input::RequestQuit();
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                Input::QueueBack();
            break;
        // SDL also reports each touch as a mouse event from SDL_TOUCH_MOUSEID; the finger
        // events carry it already.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueueMove(FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 at = FromWindow(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) Input::QueuePress(at);
            else Input::QueueRelease(at);
            break;
        }
        case SDL_FINGERDOWN:
            Input::QueuePress(FromFinger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            Input::QueueMove(FromFinger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
            break;
        case SDL_FINGERUP:
            Input::QueueRelease(FromFinger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId);
            break;
        default:
            break;
    }
}

}  // namespace engine
