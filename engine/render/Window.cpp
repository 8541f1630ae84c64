/*
 * Opens an SDL window with an OpenGL ES 3 context, on a real display when one answers and on the
 * offscreen driver otherwise. The driver has to be settled before SDL's video system starts, so
 * Open probes the displays first, then sets the context attributes, creates the window and lastly
 * the context. A Window that fails part way is cleaned up by its destructor, which copes with a
 * missing context or window.
 */
#include "engine/render/Window.h"

#include "engine/render/DriverLeakGuard.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

bool Window::DisplayAvailable(std::string* unreachable) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // An explicit choice is taken at its word, without a probe; an empty value counts as no
    // choice.
    if (chosen && *chosen) return true;
    std::string named;
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* display = std::getenv(variable);
        if (!display || !*display) continue;
        // Each named display is asked through its own driver: left to choose, SDL would fall back
        // to drivers that show nothing on a screen.
        DriverLeakGuard driverAllocations;
        // Only a probe: the video system is shut down again at once, and Open later starts it for
        // real.
        if (SDL_VideoInit(driver) == 0) {
            SDL_VideoQuit();
            return true;
        }
        // With both variables set and neither answering, this builds a text such as "DISPLAY=:1 or
        // WAYLAND_DISPLAY=wayland-0".
        named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + display;
    }
    if (unreachable) *unreachable = named;
    return false;
}

void Window::UseOffscreenWhenNoDisplay() {
    // Overwriting can only replace an empty value here, since a non-empty one makes
    // DisplayAvailable return true.
    if (!DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    DriverLeakGuard driverAllocations;
    UseOffscreenWhenNoDisplay();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asks SDL which driver is running, so an offscreen driver chosen through the environment is
    // recognised as well.
    w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene is drawn into an off-screen target with its own depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    // No high-DPI drawable: pointer coordinates and drawable pixels stay the same unit.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot create window: ") + SDL_GetError();
        // The destructor leaves the video subsystem only when there is a window, so without one it
        // must be done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->glVersion_ = version ? version : "";
    // Searching from position 0 makes this a prefix test: "OpenGL ES 3.2 ..." passes, while a
    // desktop "4.6 ..." or an empty string fails.
    if (w->glVersion_.rfind("OpenGL ES 3", 0) != 0) {
        error = "an OpenGL ES 3 context was asked for but got \"" + w->glVersion_ + "\"";
        return nullptr;
    }
    // Offscreen there is no screen refresh to wait for, so vsync is requested only for a visible
    // window.
    SDL_GL_SetSwapInterval(options.vsync && !w->offscreen_ ? 1 : 0);
    return w;
}

// The context goes before the window it was made for, and leaving the subsystem balances the
// SDL_InitSubSystem in Open.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
