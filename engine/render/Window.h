#pragma once
// The SDL window and its OpenGL ES 3.0 context. With no display the window is made by SDL's
// offscreen driver (EGL, no X server), which renders exactly the same pixels.

#include <memory>
#include <string>

#include "engine/platform/DefaultScreen.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Puffgrove";
    int width = kDefaultScreenWidth;
    int height = kDefaultScreenHeight;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    // Null with the reason in `error` when SDL cannot make the window or the GL ES 3 context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Whether a window would be seen: a video driver was chosen explicitly, or a display is named
    // and SDL reaches it. A DISPLAY with no X server behind it does not count (SDL would quietly
    // fall back to its offscreen driver). Then `unreachable`, if given, names what does not
    // answer ("DISPLAY=:1"); it stays empty when no display is named at all.
    static bool DisplayAvailable(std::string* unreachable = nullptr);
    // Chooses SDL's offscreen driver when there is no display; call before Open.
    static void UseOffscreenWhenNoDisplay();

    bool IsOffscreen() const { return offscreen_; }
    // Size of the drawable area in pixels (it changes when the user resizes the window).
    int DrawableWidth() const;
    int DrawableHeight() const;
    void MakeCurrent();
    void SwapBuffers();
    SDL_Window* Handle() const { return window_; }
    const std::string& GlVersion() const { return glVersion_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    std::string glVersion_;
};

}  // namespace engine
