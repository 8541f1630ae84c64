#pragma once
// Every pointer on the screen: each finger, and the left mouse button as one more. Positions are
// pixels of the drawable area with the origin at the bottom-left corner and y up, as in the
// common engines' screen coordinates.
//
// The interface takes the pointers that go down on its elements (Claim). The primary pointer,
// read by GetPointerDown / GetPointer / GetPointerUp / PointerPosition, is the first pointer to
// go down that nothing claimed, kept from its press to its release: a finger that lands while
// it is held is ignored by these reads, and one already resting when it lifts does not take
// over. So a thumb on the joystick and another on a button leave the primary pointer free.
//
// The state changes only at the start of a frame (BeginFrame), so every reader in one frame
// sees the same values. A press and a release of one pointer that arrive within the same frame
// are spread over two frames (down first, up on the next), so a quick tap is never lost.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/DefaultScreen.h"

namespace engine {

using PointerId = std::int64_t;

class Input {
public:
    // The left mouse button; fingers keep the ids the device gives them.
    static constexpr PointerId kMouse = std::numeric_limits<PointerId>::min();

    struct Pointer {
        PointerId id = 0;
        Vec2 position{};
        Vec2 pressPosition{};
        Vec2 delta{};       // movement since the previous frame; zero on the frame it went down
        bool down = false;  // went down at the start of this frame
        bool held = true;   // true on the frame it went down, false on the frame it went up
        bool up = false;    // went up at the start of this frame
        bool claimed = false;
    };
    // The pointers held this frame and those that went up at its start, in the order they went
    // down. Valid until the next BeginFrame.
    static const std::vector<Pointer>& Pointers() { return pointers_; }
    static const Pointer* Find(PointerId id);
    // The screen is touched: some pointer, claimed or not, is held.
    static bool AnyPointerHeld();
    // Takes a pointer out of the primary reads from now to its release (the interface does this
    // for the presses its elements take, before the behaviours' frame steps).
    static void Claim(PointerId id);

    // Went down at the start of this frame.
    static bool GetPointerDown();
    // Held during this frame: true on the frame it went down, false on the frame it went up.
    static bool GetPointer();
    // Went up at the start of this frame.
    static bool GetPointerUp();
    // The primary pointer's position, or with none the last one it had (or where the mouse
    // hovers without a button held).
    static Vec2 PointerPosition();
    // The primary pointer's movement since the previous frame.
    static Vec2 PointerDelta();

    // The same pointer under the common engines' names; only button 0 exists.
    static bool GetMouseButtonDown(int button) { return button == 0 && GetPointerDown(); }
    static bool GetMouseButton(int button) { return button == 0 && GetPointer(); }
    static bool GetMouseButtonUp(int button) { return button == 0 && GetPointerUp(); }
    static Vec2 MousePosition() { return PointerPosition(); }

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

    // Tests and the autopilot: the pointer `id` is (down) or is not (up) held at `position` from
    // the next frame on. Calls within one frame queue up and play out as real events would.
    static void SimulatePointer(bool down, Vec2 position) { SimulatePointer(kMouse, down, position); }
    static void SimulatePointer(PointerId id, bool down, Vec2 position);

    // What device events feed in (InputSystem); taken in at the next BeginFrame. A move of a
    // pointer that is not held only moves the hover position.
    static void QueueMove(Vec2 position, PointerId id = kMouse);
    static void QueuePress(Vec2 position, PointerId id = kMouse);
    static void QueueRelease(Vec2 position, PointerId id = kMouse);

    // Makes this frame's state from the queued events. Called once per frame by InputSystem.
    static void BeginFrame();
    // Back to no pointer, nothing queued, no quit or back request (the screen size is kept).
    static void Reset();

private:
    enum class Kind { Move, Press, Release };
    struct Pending {
        Kind kind;
        PointerId id;
        Vec2 position;
    };
    static void Queue(Kind kind, PointerId id, Vec2 position);
    static bool QueuedHeld(PointerId id);
    static const Pointer* Primary();
    static Pointer* FindMutable(PointerId id);

    // Plain vectors, not a deque: they keep their storage, so steady input does not allocate.
    static inline std::vector<Pending> pending_;
    static inline std::vector<PointerId> changed_;  // BeginFrame's scratch
    static inline std::vector<PointerId> queuedHeld_;  // held once every queued event has played out
    static inline std::vector<Pointer> pointers_;
    static inline bool hasPrimary_ = false;
    static inline PointerId primary_ = 0;
    static inline Vec2 restPosition_{};
    static inline int screenWidth_ = kDefaultScreenWidth;
    static inline int screenHeight_ = kDefaultScreenHeight;
    static inline bool quitRequested_ = false;
    static inline bool backQueued_ = false;
    static inline bool backDown_ = false;
};

}  // namespace engine
