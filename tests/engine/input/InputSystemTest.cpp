/*
 * Feeds hand-made SDL events to an InputSystem that has no window and checks the pointers that
 * Input then reports. HandleEvent takes the events in, ReadInput makes a frame of them, and the
 * static Input calls read that frame, so presses and releases are checked after ReadInput; a quit
 * request shows at once. Input is shared by the whole process, which is why SetUp resets it before
 * setting the screen size.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>

using namespace engine;

namespace {

// x and y are fractions of the screen, not pixels, measured from the top left as SDL does.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// x and y are whole pixels here, unlike for a finger. The defaults describe the left button of a
// real mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(100, 200);
    }
    InputSystem system;  // no window: events come only from HandleEvent
};

}  // namespace

// On the 100 by 200 screen, x is 0.25 * 100 = 25 and y is (1 - 0.25) * 200 = 150.
TEST_F(InputSystemTest, FingerPositionsAreFlippedToBottomLeftOrigin) {
    system.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    system.ReadInput();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 25);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 150);
}

TEST_F(InputSystemTest, OnlyTheFirstFingerDrivesThePointer) {
    system.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    system.ReadInput();
    system.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f));
    system.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f));
    system.HandleEvent(Finger(SDL_FINGERUP, 2, 0.8f, 0.5f));
    system.ReadInput();
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 10);

    system.HandleEvent(Finger(SDL_FINGERUP, 1, 0.2f, 0.5f));
    system.ReadInput();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 20);
}

// A pointer lifted in this frame can still be found, with up set. Mouse pixels are reported at
// their centre, so 50 becomes 50.5.
TEST_F(InputSystemTest, EveryFingerAndTheMouseAreTheirOwnPointers) {
    system.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f));
    system.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.5f));
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 20));
    system.ReadInput();
    system.HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.25f));
    system.HandleEvent(Finger(SDL_FINGERUP, 1, 0.1f, 0.5f));
    system.ReadInput();
    const Input::Pointer* one = Input::Find(1);
    const Input::Pointer* two = Input::Find(2);
    const Input::Pointer* mouse = Input::Find(Input::kMouse);
    ASSERT_TRUE(one && two && mouse);
    EXPECT_TRUE(one->up);
    EXPECT_TRUE(two->held);
    EXPECT_FLOAT_EQ(two->position.x, 80);
    EXPECT_FLOAT_EQ(two->position.y, 150);
    EXPECT_TRUE(mouse->held);
    EXPECT_FLOAT_EQ(mouse->position.x, 50.5f);
}

// SDL can send a mouse event for a touch as well, marked SDL_TOUCH_MOUSEID; taking it would count
// one tap twice. Row 199 of 200 gives y = 200 - 199 - 0.5 = 0.5.
TEST_F(InputSystemTest, MouseLeftButtonDrivesThePointerAndTouchEchoesAreIgnored) {
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    system.ReadInput();
    EXPECT_FALSE(Input::GetPointerDown()) << "echoes of touches and other buttons are not the pointer";

    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 9, 199));
    system.ReadInput();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 9.5f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 0.5f) << "the bottom row of the window is at y 0";

    system.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 9, 199));
    system.ReadInput();
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputSystemTest, ClosingTheWindowRequestsQuit) {
    EXPECT_FALSE(Input::QuitRequested());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    system.HandleEvent(e);
    EXPECT_TRUE(Input::QuitRequested());
}

// system is still alive when next is made, so the clean start has to come from the new host, not
// from the end of the old one.
TEST_F(InputSystemTest, ANewHostStartsWithNoFingerDownFromTheLastOne) {
    system.HandleEvent(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
    system.ReadInput();
    Input::QueuePress({10, 10}, 9);
    Input::RequestQuit();
    ASSERT_TRUE(Input::AnyPointerHeld());

    InputSystem next;
    next.ReadInput();
    EXPECT_FALSE(Input::AnyPointerHeld()) << "a thumb held in the last run is not held in this one";
    EXPECT_FALSE(Input::GetPointerDown()) << "nor is a press queued for it delivered";
    EXPECT_FALSE(Input::QuitRequested());
    EXPECT_EQ(Input::ScreenSize(), (Vec2{100, 200})) << "the screen is the host's to set";
}
