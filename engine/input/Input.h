#pragma once
// The primary pointer: the left mouse button or the first finger on the screen, whichever
// pressed first (a second finger is ignored until the first one lifts). Positions are pixels of
// the drawable area with the origin at the bottom-left corner and y up, as in the common
// engines' screen coordinates.
//
// The state changes only at the start of a frame (InputSystem::ReadInput), so every reader in
// one frame sees the same values. A press and a release that arrive within the same frame are
// spread over two frames (down first, up on the next), so a quick tap is never lost.

#include <deque>

#include "engine/math/Vector.h"

namespace engine {

class Input {
public:
    // Went down at the start of this frame.
    static bool GetPointerDown() { return down_; }
    // Held during this frame: true on the frame it went down, false on the frame it went up.
    static bool GetPointer() { return held_; }
    // Went up at the start of this frame.
    static bool GetPointerUp() { return up_; }
    // The last known position (also of a mouse that hovers without a button held).
    static Vec2 PointerPosition() { return position_; }
    // Position change since the previous frame.
    static Vec2 PointerDelta() { return delta_; }

    // The same pointer under the common engines' names; only button 0 exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
    static bool GetMouseButton(int button) { return button == 0 && held_; }
    static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
    static Vec2 MousePosition() { return position_; }

    static int ScreenWidth() { return screenWidth_; }
    static int ScreenHeight() { return screenHeight_; }
    static Vec2 ScreenSize() { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }
    // Sizes below 1 become 1. InputSystem keeps it equal to the window's drawable size.
    static void SetScreenSize(int width, int height);

    // The window was closed (or the system asked the app to end).
    static bool QuitRequested() { return quitRequested_; }
    static void RequestQuit() { quitRequested_ = true; }

    // The back control (Esc on a keyboard, the phone's back key) went down at the start of this
    // frame. Presses queued within one frame count once.
    static bool GetBackDown() { return backDown_; }
    // What device events (and the autopilot) feed in; taken in at the next BeginFrame.
    static void QueueBack() { backQueued_ = true; }

    // Tests and the autopilot: the pointer is (down) or is not (up) held at `position` from the
    // next frame on. Calls within one frame queue up and play out as real events would.
    static void SimulatePointer(bool down, Vec2 position);

    // What device events feed in (InputSystem); taken in at the next BeginFrame.
    static void QueueMove(Vec2 position);
    static void QueuePress(Vec2 position);
    static void QueueRelease(Vec2 position);

    // Makes this frame's state from the queued events. Called once per frame by InputSystem.
    static void BeginFrame();
    // Back to no pointer, nothing queued, no quit request (the screen size is kept).
    static void Reset();

private:
    enum class Kind { Move, Press, Release };
    struct Pending {
        Kind kind;
        Vec2 position;
    };
    static void Queue(Kind kind, Vec2 position);

    static inline std::deque<Pending> pending_;
    static inline bool queuedHeld_ = false;  // held once every queued event has played out
    static inline bool held_ = false;
    static inline bool down_ = false;
    static inline bool up_ = false;
    static inline Vec2 position_{};
    static inline Vec2 lastFramePosition_{};
    static inline Vec2 delta_{};
    static inline int screenWidth_ = 540;
    static inline int screenHeight_ = 960;
    static inline bool quitRequested_ = false;
    static inline bool backQueued_ = false;
    static inline bool backDown_ = false;
};

}  // namespace engine
