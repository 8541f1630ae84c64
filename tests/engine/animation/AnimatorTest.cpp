/*
 * Drives an Animator frame by frame in a small test world and checks the pose it leaves on the
 * parts of a figure. The fixture builds the clips in code and a figure whose arm hangs under its
 * body; a test then calls Play, runs frames of 0.05 s and reads local transforms and state times.
 * Poses are measured against the rest pose, which is what the parts had before anything played.
 * Other tests cover state hashes, speed, the default state, cloning and transforms that must stay
 * untouched.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationSet.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

constexpr float kTol = 1e-3f;

// A figure with an arm that swings 0 -> 90 -> 0 degrees about x over a looping second, a
// hopping body, and a one-shot "Fall" that tips the body over in half a second.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AnimationClip& wave = set.AddState("Wave", 1.0f);
        // The arm track is filled before the next one is added, since a growing container may move
        // its elements and leave this reference dangling.
        AnimationTrack& arm = wave.tracks.emplace_back();
        arm.part = "Arm";
        arm.property = AnimatedProperty::ROTATION;
        for (auto [t, x] : {std::pair{0.0f, 0.0f}, {0.5f, 90.0f}, {1.0f, 0.0f}})
            arm.keys.push_back({t, {x, 0, 0}, Quat::Euler(x, 0, 0)});
        AnimationTrack& hop = wave.tracks.emplace_back();
        hop.part = "Body";
        hop.property = AnimatedProperty::POSITION;
        hop.keys = {{0.0f, {0, 0, 0}, {}}, {0.5f, {0, 0.2f, 0}, {}}, {1.0f, {0, 0, 0}, {}}};

        AnimationClip& fall = set.AddState("Fall", 0.5f, false);
        AnimationTrack& tip = fall.tracks.emplace_back();
        tip.part = "Body";
        tip.property = AnimatedProperty::ROTATION;
        tip.keys = {{0.0f, {}, Quat::Identity()}, {0.5f, {0, 0, 90}, Quat::Euler(0, 0, 90)}};

        SceneObject& figure = world.Create("Figure");
        body = &world.Create("Body", &figure.GetTransform()).GetTransform();
        body->SetLocalPosition({0, 1, 0});
        // The arm is a child of the body, so tipping the body carries it along in the world while
        // its local rotation stays the same.
        arm_ = &world.Create("Arm", body).GetTransform();
        arm_->SetLocalPosition({0.4f, 0.5f, 0});
        // A rest rotation other than identity shows whether the animation is combined with the
        // rest pose or overwrites it.
        arm_->SetLocalRotation(Quat::Euler(0, 0, 10));
        animator = &figure.AddComponent<Animator>();
        animator->animationSet = &set;
    }

    // Angle of the arm's swing about x, the rest rotation taken out.
    float ArmSwing() const { return Quat::Angle(Quat::Euler(0, 0, 10), arm_->LocalRotation()); }

    TestWorld world;
    AnimationSet set;
    // These point at objects the world made in SetUp. A clone of the figure has its own, which a
    // test must look up.
    Animator* animator = nullptr;
    Transform* body = nullptr;
    Transform* arm_ = nullptr;
};

}  // namespace

TEST(AnimatorHash, IsFnv1aAndStableAcrossRuns) {
    // static_assert also requires that the hash can be worked out at compile time. The casts are
    // needed because the result is a signed int, while the constants here are above its range and
    // turn negative.
    static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(Animator::StringToHash("Running"), Animator::StringToHash("Idle"));
}

TEST_F(AnimatorFixture, PlayingTheStateAlreadyPlayingDoesNotRestartIt) {
    animator->Play("Wave");
    world.RunFrames(5, 0.05);  // 0.25 s in
    ASSERT_NEAR(ArmSwing(), 45, 0.5f);
    // Callers may ask for the same state again while it runs, by name or by hash. If that
    // restarted it, the time would fall from 0.25 s to 0 and the arm would jump from 45 degrees
    // back to rest.
    animator->Play("Wave");
    animator->Play(Animator::StringToHash("Wave"));
    EXPECT_NEAR(animator->CurrentStateTime(), 0.25f, kTol);
    EXPECT_NEAR(ArmSwing(), 45, 0.5f);
    world.RunFrames(1, 0.05);
    EXPECT_NEAR(animator->CurrentStateTime(), 0.30f, kTol);
}

TEST_F(AnimatorFixture, PlayByHashSelectsTheStateOfThatName) {
    animator->Play(Animator::StringToHash("Fall"));
    EXPECT_EQ(animator->CurrentStateName(), "Fall");
    EXPECT_TRUE(animator->IsPlaying("Fall"));
    EXPECT_FALSE(animator->IsPlaying("Wave"));
    // Five frames make 0.25 s, half of the 0.5 s clip, so the body has tipped 45 of its 90
    // degrees.
    world.RunFrames(5, 0.05);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), body->LocalRotation()), 45, 0.5f);
}

TEST_F(AnimatorFixture, LoopingPoseIsSampledAtThePhaseOfTheLoop) {
    // For example, 35 frames are 1.75 s, which is 0.75 s into the second loop: halfway down from
    // the peak, so the arm is at 45 degrees and the hop at 0.1.
    struct Case { int frames; float swing; float hop; };
    // Frames of 0.05 s, counted from the start of the state.
    constexpr Case kCases[] = {{0, 0, 0}, {5, 45, 0.1f}, {10, 90, 0.2f}, {15, 45, 0.1f},
                               {20, 0, 0}, {25, 45, 0.1f}, {35, 45, 0.1f}, {50, 90, 0.2f}};
    animator->Play("Wave");
    int done = 0;
    for (const Case& c : kCases) {
        // Only the frames since the previous case are run, so the table must stay in rising order
        // of frames.
        world.RunFrames(c.frames - done, 0.05);
        done = c.frames;
        EXPECT_NEAR(ArmSwing(), c.swing, 0.5f) << "after " << c.frames << " frames";
        // Offsets apply on top of the rest pose: the body hops from where the prefab put it.
        EXPECT_NEAR(body->LocalPosition().y, 1 + c.hop, kTol) << "after " << c.frames << " frames";
        EXPECT_NEAR(arm_->LocalPosition().x, 0.4f, kTol);
    }
}

TEST_F(AnimatorFixture, OneShotStateHoldsItsLastPose) {
    animator->Play("Fall");
    world.RunFrames(40, 0.05);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), body->LocalRotation()), 90, 0.5f);
    // The pose stops at the last key but the time goes on: 40 frames are 2 s, and 2 / 0.5 gives 4.
    EXPECT_NEAR(animator->NormalizedTime(), 4.0f, kTol);
}

TEST_F(AnimatorFixture, NewStateReturnsPartsItDoesNotMoveToTheirRestPose) {
    animator->Play("Wave");
    world.RunFrames(5, 0.05);
    animator->Play("Fall");
    // No frame runs between Play and these checks, so Play itself must apply the first pose. Fall
    // has no arm track and moves the body by rotation alone, so the arm's swing and the body's hop
    // both have to be undone.
    EXPECT_NEAR(ArmSwing(), 0, 0.01f);
    EXPECT_NEAR(body->LocalPosition().y, 1, kTol);
    EXPECT_NEAR(animator->CurrentStateTime(), 0, kTol);
}

TEST_F(AnimatorFixture, StateTheSetDoesNotDescribeIsCurrentWithPartsAtRest) {
    animator->Play("Wave");
    world.RunFrames(5, 0.05);
    animator->Play("Dance");
    EXPECT_TRUE(animator->IsPlaying("Dance"));
    EXPECT_EQ(animator->CurrentStateName(), "Dance");
    EXPECT_NEAR(ArmSwing(), 0, 0.01f);
    // A hash cannot be turned back into a name. A state unknown to the set and played by hash
    // therefore has an empty name, though IsPlaying still recognises it.
    animator->Play(Animator::StringToHash("Sway"));
    EXPECT_TRUE(animator->IsPlaying(Animator::StringToHash("Sway")));
    EXPECT_EQ(animator->CurrentStateName(), "");
}

TEST_F(AnimatorFixture, SpeedScalesPlayTime) {
    animator->SetSpeed(2);
    animator->Play("Wave");
    // At double speed 0.25 s of frames count as 0.5 s of the clip, which is the top of the swing.
    // The speed was set before Play, so Play must not reset it.
    world.RunFrames(5, 0.05);
    EXPECT_NEAR(ArmSwing(), 90, 0.5f);
    // Speed 0 freezes the state where it is; the pose stays and does not return to rest.
    animator->SetSpeed(0);
    world.RunFrames(3, 0.05);
    EXPECT_NEAR(ArmSwing(), 90, 0.5f);
}

TEST_F(AnimatorFixture, DefaultStatePlaysOnStart) {
    animator->defaultState = "Wave";
    // Setting the field starts nothing by itself; the state begins with the first frame.
    EXPECT_FALSE(animator->IsPlaying("Wave"));
    world.Frame(0.05);
    EXPECT_TRUE(animator->IsPlaying("Wave"));
}

TEST_F(AnimatorFixture, CloneBindsToItsOwnParts) {
    RegisterAnimationComponents(ComponentRegistry::Instance());
    animator->Play("Wave");
    world.RunFrames(5, 0.05);
    SceneObject& copy = world.GetScene().Instantiate(animator->Object());
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    copied->Play("Fall");
    // Ten frames are the full 0.5 s of Fall. The original goes on with Wave, which never rotates
    // the body, so a tilt there would mean that the copy was moving the original's parts.
    world.RunFrames(10, 0.05);
    Transform* copiedBody = copy.GetTransform().Find("Body");
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), copiedBody->LocalRotation()), 90, 0.5f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), body->LocalRotation()), 0, 0.5f);
}

TEST_F(AnimatorFixture, PosesExactlyAndLeavesPartsThatHoldStillUnchanged) {
    Quat armRest = arm_->LocalRotation();
    animator->Play("Wave");
    world.RunFrames(3, 0.05);
    const AnimationTrack& swing = set.Find("Wave")->tracks[0];
    // Three frames are 0.15 s, so f is 0.3 of the way from the first key to the second at 0.5 s.
    // The expected rotation is then compared with ==, so its operations must stay in the order the
    // Animator uses; another order could differ in the last bits.
    float f = animator->CurrentStateTime() / 0.5f;
    EXPECT_TRUE(arm_->LocalRotation() == (armRest * Quat::Slerp(swing.keys[0].rotation, swing.keys[1].rotation, f)).Normalized());

    // A swinging arm changes every frame; a fallen body holding its last key, and an arm at rest
    // under it, change no more, so nothing recomputes their world matrices.
    uint64_t armVersion = arm_->Version();
    world.Frame(0.05);
    EXPECT_NE(arm_->Version(), armVersion);
    animator->Play("Fall");
    // Twelve frames are 0.6 s, past the 0.5 s end of Fall, so the body already holds its last key
    // when the versions are noted.
    world.RunFrames(12, 0.05);
    uint64_t bodyVersion = body->Version();
    armVersion = arm_->Version();
    Mat4 armWorld = arm_->LocalToWorld();
    world.RunFrames(5, 0.05);
    EXPECT_EQ(body->Version(), bodyVersion);
    EXPECT_EQ(arm_->Version(), armVersion);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(arm_->LocalToWorld().m[i], armWorld.m[i]);
}
