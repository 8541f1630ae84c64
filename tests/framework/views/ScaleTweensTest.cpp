/*
 * Plays scale tweens on a plain object and steps the world to compare its scale and the logged
 * start and end events. A BumpScaleTween swings around the scale it finds and returns there, while
 * a ScaleTween travels between that scale and a given one and stays at the end. Fields are set
 * first and Play is called last, since Play is what starts the tween or its delay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "framework/views/BumpScaleTween.h"
#include "framework/views/ScaleTween.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;
using engine::Vec3;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

struct Tweens : ::testing::Test {
    // The log is shared between tests, so it is emptied before each one to make exact comparisons
    // of its entries possible.
    Tweens() { Log().Clear(); }

    // The tween sits on an object of its own, apart from the target, so a changed target scale
    // shows that the target pointer was followed.
    template <class T>
    T& Make() {
        engine::SceneObject& target = world.Create("Target");
        T& tween = world.Spawn<T>("Tween");
        tween.target = &target.GetTransform();
        tween.onStarted.AddListener([] { Log().Add("started"); });
        tween.onCompleted.AddListener([] { Log().Add("completed"); });
        return tween;
    }
    static Vec3 Scale(const engine::Transform* t) { return t->LocalScale(); }

    TestWorld world;
};

}  // namespace

TEST_F(Tweens, BumpSwingsAlongItsAxesAndEndsExactlyAtRest) {
    auto& bump = Make<BumpScaleTween>();
    bump.time = 0.5f;
    bump.bumpScale = {0.2f, 0.2f, 0};
    bump.ease = engine::Ease::OutQuad;
    bump.Play();
    float widest = 0;
    float deepest = 0;
    // These frames end shortly before the 0.5 s are over, so the swing is seen but no completion
    // is logged yet.
    for (int i = 0; i < 28; ++i) {
        world.Frame();
        widest = std::max(widest, std::abs(Scale(bump.target).x - 1));
        deepest = std::max(deepest, std::abs(Scale(bump.target).z - 1));
        EXPECT_EQ(Scale(bump.target).x, Scale(bump.target).y);
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_EQ(deepest, 0);
    EXPECT_EQ(Log().Count("completed"), 0);
    world.RunSeconds(0.1);
    // Compared exactly: the end has to restore the rest scale itself, not a value close to it left
    // over from the easing.
    EXPECT_EQ(Scale(bump.target), (Vec3{1, 1, 1}));
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"started", "completed"}));
}

TEST_F(Tweens, BumpWaitsOutItsDelay) {
    auto& bump = Make<BumpScaleTween>();
    bump.time = 0.3f;
    bump.bumpScale = {0.5f, 0.5f, 0.5f};
    bump.delay = 1;
    bump.Play();
    for (int i = 0; i < 58; ++i) {
        world.Frame();
        ASSERT_EQ(Scale(bump.target), (Vec3{1, 1, 1})) << "frame " << i;
    }
    // The started event belongs to the end of the delay, not to the call of Play.
    EXPECT_FALSE(Log().Contains("started"));
    world.RunSeconds(0.5);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"started", "completed"}));
}

TEST_F(Tweens, ASecondBumpMidSwingRestsOnTheScaleItFound) {
    auto& bump = Make<BumpScaleTween>();
    bump.time = 0.5f;
    bump.bumpScale = {0.4f, 0.4f, 0};
    bump.Play();
    world.RunFrames(3);
    Vec3 midSwing = Scale(bump.target);
    ASSERT_NE(midSwing, (Vec3{1, 1, 1}));
    // The second bump takes the mid-swing scale as its rest, and the first one keeps running. The
    // first ends by restoring 1, then the second ends by restoring its own rest, so the target
    // stays at midSwing and both completions are logged.
    bump.Play();
    world.RunSeconds(1);
    EXPECT_EQ(Scale(bump.target), midSwing) << "the later bump completes last and restores its own rest";
    EXPECT_EQ(Log().Count("completed"), 2);
}

TEST_F(Tweens, ScaleToAndFromReachTheirEndValues) {
    struct Case { bool from; Vec3 scale; Vec3 start; Vec3 end; };
    // Without from, the target travels from its own scale to the given one, so x is near (1 + 2) /
    // 2 = 1.5 halfway. With from, Play sets the given scale at once and the target travels back to
    // the scale it had.
    const Case kCases[] = {
        {false, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {true, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},  // hidden at once, grows back
    };
    for (const Case& c : kCases) {
        Log().Clear();
        // Each case gets a new target, so the end scale of the case before cannot become its
        // start.
        auto& tween = Make<ScaleTween>();
        tween.time = 0.5f;
        tween.from = c.from;
        tween.scale = c.scale;
        tween.ease = engine::Ease::Linear;
        tween.Play();
        EXPECT_EQ(Scale(tween.target), c.start);
        world.RunSeconds(0.25);
        Vec3 half = Scale(tween.target);
        EXPECT_NEAR(half.x, (c.start.x + c.end.x) / 2, 0.05f);
        EXPECT_FALSE(Log().Contains("completed"));
        world.RunSeconds(0.3);
        EXPECT_EQ(Scale(tween.target), c.end);
        EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"started", "completed"}));
    }
}

TEST_F(Tweens, ScaleWaitsOutItsDelay) {
    auto& tween = Make<ScaleTween>();
    tween.time = 0.2f;
    tween.scale = {3, 3, 3};
    tween.delay = 1;
    tween.Play();
    // Stops just short of the 1 s delay, with the target untouched. The next 0.4 s cover the rest
    // of the delay and the 0.2 s of movement.
    world.RunFrames(58);
    EXPECT_EQ(Scale(tween.target), (Vec3{1, 1, 1}));
    world.RunSeconds(0.4);
    EXPECT_EQ(Scale(tween.target), (Vec3{3, 3, 3}));
}

TEST_F(Tweens, WithoutATargetTheComponentAnimatesItsOwnObject) {
    // Spawned directly because Make would set a target; here the pointer keeps its default and the
    // tween falls back on its own transform.
    auto& tween = world.Spawn<ScaleTween>("Self");
    tween.time = 0.1f;
    tween.scale = {2, 2, 2};
    tween.Play();
    world.RunSeconds(0.2);
    EXPECT_EQ(tween.GetTransform().LocalScale(), (Vec3{2, 2, 2}));
}
