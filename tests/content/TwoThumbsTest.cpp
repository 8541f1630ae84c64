// The game held as a phone is held: one thumb on the joystick, the other on the fart button,
// each finger its own pointer, in the shipped Game scene.

#include "tests/content/GameContentFixture.h"

#include "engine/ui/Joystick.h"

using content_test::GameContent;
using content_test::Meal;
using engine::Vec2;

namespace {

constexpr const char* kJoystick = "/Canvas/PlayingWindow/Joystick";
constexpr const char* kFartButton = "/Canvas/PlayingWindow/FartButton";
// Distinct ids keep the fingers apart. A Drag or Lift has to use the id its Press used, or it
// would move or release another finger.
constexpr engine::PointerId kSteer = 11, kFart = 12, kThird = 13;

class TwoThumbs : public GameContent {
protected:
    // Each test starts in level 3, already playing and with a full charge, so that a fart can
    // begin at once and has gas to last through the checks.
    void SetUp() override {
        GameContent::SetUp();
        LoadGameAt(3);
        if (Shown("/Canvas/ReadyWindow/PickPanel")) Tap("/Canvas/ReadyWindow/PickPanel/Skins/Classic");
        else Tap("/Canvas/ReadyWindow/TapToStart");
        ASSERT_EQ(State(), Brindle::GameState::PLAYING);
        Meal meal(ThePlayer().gasChargeCapacity);
        ThePlayer().Eat(meal);
    }
    engine::Joystick& Stick() { return Get<engine::Joystick>(kJoystick); }
    float PlayerX() { return ThePlayer().GetTransform().Position().x; }
    // The steering thumb down on the joystick and pushed right.
    void SteerRight() {
        // The frame between press and drag lets the joystick take the finger before it moves.
        Press(kJoystick, kSteer);
        Frame();
        Drag(kSteer, {150, 0});
        Frame();
    }
    // Checks both that the joystick is held and that it points almost fully right. A held stick
    // that had sprung back to its centre would fail the second check.
    void ExpectSteeringRight(const char* when) {
        EXPECT_TRUE(Stick().IsHeld()) << when;
        EXPECT_GT(Stick().Direction().x, 0.9f) << when;
    }
};

}  // namespace

TEST_F(TwoThumbs, SteerAndFartAtOnce) {
    SteerRight();
    // Measured once steering is under way, so the distance comes from the ten frames that follow.
    const float before = PlayerX();
    Frame(10);
    EXPECT_GT(PlayerX(), before + 0.5f) << "the steering thumb walks the player";

    Press(kFartButton, kFart);
    Frame();
    EXPECT_TRUE(ThePlayer().IsFarting()) << "the second thumb farts while the first steers";
    ExpectSteeringRight("the fart button does not take the joystick's finger");
}

// Lifts the fingers one at a time: the first release must reach the joystick alone, the second the
// button alone.
TEST_F(TwoThumbs, LiftingTheSteeringThumbKeepsTheFartGoing) {
    SteerRight();
    Press(kFartButton, kFart);
    Frame();
    Lift(kSteer);
    Frame(3);
    EXPECT_FALSE(Stick().IsHeld());
    EXPECT_EQ(Stick().Direction(), Vec2(0, 0));
    EXPECT_TRUE(ThePlayer().IsFarting()) << "the button's thumb is still down";

    Lift(kFart);
    Frame();
    EXPECT_FALSE(ThePlayer().IsFarting()) << "the release reaches the button that its finger pressed";
}

TEST_F(TwoThumbs, ButtonFirstThenSteerWalksOnOnceTheFartEnds) {
    Press(kFartButton, kFart);
    Frame();
    ASSERT_TRUE(ThePlayer().IsFarting());
    SteerRight();
    ExpectSteeringRight("the joystick takes a finger while the button is held");
    EXPECT_TRUE(ThePlayer().IsFarting());

    Lift(kFart);
    Frame();
    EXPECT_FALSE(ThePlayer().IsFarting());
    // Taken after the fart has ended, so movement during it can't count. No new press or drag
    // follows, and the walk must come from the thumb that never left the joystick.
    const float before = PlayerX();
    Frame(30);
    ExpectSteeringRight("the resting thumb still holds the joystick");
    EXPECT_GT(PlayerX(), before + 0.5f) << "and walks the player once the fart is over";
}

// The cases share one level, so each must end with both thumbs up and the gas refilled before the
// next begins.
TEST_F(TwoThumbs, AThirdFingerChangesNothing) {
    struct Case {
        const char* name;
        const char* path;  // where the third finger lands
        Vec2 offset;       // from that control's centre
    };
    // The last case borrows the button's centre and goes 600 up from it, which lands clear of the
    // control.
    const Case kCases[] = {{"on the held joystick", kJoystick, {-200, 0}},
                           {"on the held fart button", kFartButton, {0, 0}},
                           {"on the world", kFartButton, {0, 600}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SteerRight();
        Press(kFartButton, kFart);
        Frame();
        ASSERT_TRUE(ThePlayer().IsFarting());
        // The knob's place under the first thumb, compared again after the third finger is gone. A
        // joystick without a handle skips that comparison.
        const Vec2 knob = Stick().handle ? Stick().handle->anchoredPosition : Vec2{};

        Press(c.path, kThird, c.offset);
        Frame(2);
        // Dragged left and down, against the steering, so a joystick that listened to this finger
        // would show it in its direction or knob.
        Drag(kThird, {-100, -100});
        Frame();
        Lift(kThird);
        Frame();
        ExpectSteeringRight("after the third finger");
        if (Stick().handle) {
            EXPECT_EQ(Stick().handle->anchoredPosition, knob);
        }
        EXPECT_TRUE(ThePlayer().IsFarting()) << "the third finger's release stops nothing";

        Lift(kFart);
        Lift(kSteer);
        Frame();
        EXPECT_FALSE(ThePlayer().IsFarting());
        EXPECT_FALSE(Stick().IsHeld());
        Seconds(0.5);
        // The fart has used up gas, and the next case has to be able to fart again.
        Meal meal(ThePlayer().gasChargeCapacity);
        ThePlayer().Eat(meal);
    }
}
