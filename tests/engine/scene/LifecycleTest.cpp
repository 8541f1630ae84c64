#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// Logs every moment as "<tag>.<Moment>".
class Probe : public Behaviour {
public:
    std::string tag = "probe";
    void OnCreate() override { Log().Add(tag + ".Create"); }
    void OnEnable() override { Log().Add(tag + ".Enable"); }
    void OnDisable() override { Log().Add(tag + ".Disable"); }
    void OnStart() override { Log().Add(tag + ".Start"); }
    void OnFrame() override { Log().Add(tag + ".Frame"); }
    void OnAfterFrame() override { Log().Add(tag + ".AfterFrame"); }
    void OnPhysicsStep() override { Log().Add(tag + ".Physics"); }
    void OnDestroy() override { Log().Add(tag + ".Destroy"); }
};

class Early : public Probe {
public:
    static constexpr int kExecutionOrder = -10;
};

class Late : public Probe {
public:
    static constexpr int kExecutionOrder = 10;
};

class SpawnedProbe : public Probe {
public:
    SpawnedProbe() { tag = "spawned"; }
};

// Spawns a probe from inside its own frame step.
class Spawner : public Behaviour {
public:
    void OnFrame() override {
        if (done) return;
        done = true;
        Object().GetScene()->CreateObject("child").AddComponent<SpawnedProbe>();
        Log().Add("spawned.Returned");
    }
    bool done = false;
};

std::vector<std::string> Filter(const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : Log().Entries())
        if (e.size() > suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}

}  // namespace

TEST(Lifecycle, SceneLoadCreatesAllBeforeAnyStartInExecutionOrder) {
    ManualClock clock;
    Runtime runtime(&clock);
    runtime.SetSceneSource([](const std::string&, Scene& s) {
        s.CreateObject("a").AddComponent<Late>().tag = "late";
        s.CreateObject("b").AddComponent<Probe>().tag = "mid";
        s.CreateObject("c").AddComponent<Early>().tag = "early";
    });
    runtime.LoadScene("S");
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"early.Create", "early.Enable", "mid.Create", "mid.Enable",
                                                          "late.Create", "late.Enable"}));
    Log().Clear();
    runtime.Frame(0.02);
    EXPECT_EQ(Filter(".Start"), (std::vector<std::string>{"early.Start", "mid.Start", "late.Start"}));
    EXPECT_LT(Log().IndexOf("late.Start"), Log().IndexOf("early.Physics"));
    EXPECT_LT(Log().IndexOf("late.Physics"), Log().IndexOf("early.Frame"));
    EXPECT_LT(Log().IndexOf("late.Frame"), Log().IndexOf("early.AfterFrame"));
}

TEST(Lifecycle, InactiveObjectCreatesOnFirstActivation) {
    TestWorld world;
    auto& o = world.Create("o");
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>();
    world.Frame();
    EXPECT_TRUE(Log().Entries().empty());
    o.SetActive(true);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Create", "probe.Enable"}));
    world.Frame();
    EXPECT_EQ(Log().Count("probe.Start"), 1);
    EXPECT_EQ(Log().Count("probe.Frame"), 1);
    (void)p;
}

TEST(Lifecycle, DisabledBehaviourCreatesButDoesNotStartUntilEnabled) {
    TestWorld world;
    auto& o = world.Create("o");
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>();
    p.SetEnabled(false);
    o.SetActive(true);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Create"}));
    world.RunFrames(2);
    EXPECT_EQ(Log().Count("probe.Start"), 0);
    EXPECT_EQ(Log().Count("probe.Frame"), 0);
    p.SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Log().Count("probe.Enable"), 1);
    EXPECT_EQ(Log().Count("probe.Start"), 1);
    EXPECT_EQ(Log().Count("probe.Frame"), 1);
}

TEST(Lifecycle, ParentDeactivationHidesChildrenAndTogglesEnable) {
    TestWorld world;
    auto& parent = world.Create("parent");
    auto& child = world.Create("child", &parent.GetTransform());
    auto& p = child.AddComponent<Probe>();
    world.Frame();
    Log().Clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Disable"}));
    world.Frame();
    EXPECT_EQ(Log().Count("probe.Frame"), 0);
    EXPECT_EQ(parent.GetComponentInChildren<Probe>(false), nullptr);
    EXPECT_EQ(parent.GetComponentInChildren<Probe>(true), &p);
    parent.SetActive(true);
    EXPECT_EQ(Log().Count("probe.Enable"), 1);
    EXPECT_EQ(Log().Count("probe.Create"), 0);
}

TEST(Lifecycle, ObjectCreatedDuringFrameCreatesAtOnceAndStartsBeforeItsFirstFrame) {
    TestWorld world;
    world.Spawn<Spawner>("spawner");
    world.Frame();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"spawned.Create", "spawned.Enable", "spawned.Returned"}));
    world.Frame();
    EXPECT_LT(Log().IndexOf("spawned.Start"), Log().IndexOf("spawned.Frame"));
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyAndMakesObjectInert) {
    TestWorld world;
    auto& o = world.Create("o");
    auto& child = world.Create("c", &o.GetTransform());
    child.AddComponent<Probe>().tag = "child";
    o.AddComponent<Probe>();
    world.Frame();
    Log().Clear();
    world.GetScene().Destroy(o);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Disable", "probe.Destroy", "child.Disable", "child.Destroy"}));
    EXPECT_TRUE(o.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(world.GetScene().FindObjectOfType<Probe>(), nullptr);
    world.Frame();
    EXPECT_EQ(Log().Count("probe.Frame"), 0);
    // Memory is kept: reading a destroyed object is safe until the scene unloads.
    EXPECT_EQ(o.Name(), "o");
}

TEST(Lifecycle, PhysicsStepsFollowScaledTime) {
    TestWorld world;
    world.Spawn<Probe>("p");
    world.Frame(0.1);  // five fixed steps of 0.02
    EXPECT_EQ(Log().Count("probe.Physics"), 5);
    Log().Clear();
    Time::SetTimeScale(0.5f);
    world.Frame(0.1);
    EXPECT_EQ(Log().Count("probe.Physics"), 2);  // 0.05 scaled, with 0.01 carried over
    Log().Clear();
    Time::SetTimeScale(0);
    world.Frame(0.1);
    EXPECT_EQ(Log().Count("probe.Physics"), 0);
    EXPECT_EQ(Log().Count("probe.Frame"), 1);
}

// A scene plays the same whatever ran before it: the part of a physics step the last scene left
// over does not run in the next one.
TEST(Lifecycle, LoadedSceneStartsItsPhysicsClockAfresh) {
    // Physics steps in each of the first frames of 1/60 s of the scene "Game", loaded after
    // `framesBefore` such frames of another scene.
    auto stepsAfter = [](int framesBefore) {
        ManualClock clock;
        Runtime runtime(&clock);
        runtime.SetSceneSource([](const std::string&, Scene& s) { s.CreateObject("o").AddComponent<Probe>(); });
        runtime.LoadScene("Before");
        runtime.RunFrames(framesBefore);
        runtime.LoadScene("Game");
        std::vector<int> steps;
        for (int frame = 0; frame < 12; ++frame) {
            Log().Clear();
            runtime.Frame(1.0 / 60.0);
            steps.push_back(Log().Count("probe.Physics"));
        }
        return steps;
    };
    const std::vector<int> fresh = stepsAfter(0);
    // Steps of 0.02 s in frames of 1/60 s: five in every six frames, none in the first.
    EXPECT_EQ(fresh, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    // Whole steps, and each part step the earlier scene can leave behind.
    for (int framesBefore : {6, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(framesBefore);
        EXPECT_EQ(stepsAfter(framesBefore), fresh);
    }
}

TEST(Lifecycle, ReloadHappensAtFrameEndAndNotifiesBetweenScenes) {
    ManualClock clock;
    Runtime runtime(&clock);
    int loads = 0;
    runtime.SetSceneSource([&](const std::string&, Scene& s) {
        ++loads;
        s.CreateObject("o").AddComponent<Probe>().tag = "gen" + std::to_string(loads);
    });
    struct Listener {
        void Unloaded(const std::string& name) { Log().Add("unloaded " + name); }
    } listener;
    Runtime::sceneUnloaded.Add(&listener, &Listener::Unloaded);
    runtime.LoadScene("Game");
    runtime.Frame(0.016);
    Log().Clear();
    runtime.RequestReload();
    EXPECT_EQ(Log().Count("gen1.Destroy"), 0);  // not in the middle of anything
    runtime.Frame(0.016);
    auto destroyed = Log().IndexOf("gen1.Destroy");
    auto unloaded = Log().IndexOf("unloaded Game");
    auto created = Log().IndexOf("gen2.Create");
    EXPECT_GE(destroyed, 0);
    EXPECT_LT(destroyed, unloaded);
    EXPECT_LT(unloaded, created);
    EXPECT_LT(Log().IndexOf("gen1.AfterFrame"), destroyed);
    Runtime::sceneUnloaded.Remove(&listener, &Listener::Unloaded);
}

TEST(Lifecycle, BehavioursThatWaitToStartKeepExecutionThenCreationOrder) {
    TestWorld world;
    auto waiting = [&](Probe& p, const char* tag) -> Probe& {
        p.tag = tag;
        p.SetEnabled(false);
        return p;
    };
    Probe& late = waiting(world.Create("a").AddComponent<Late>(), "late");
    Probe& early = waiting(world.Create("b").AddComponent<Early>(), "early");
    Probe& mid = waiting(world.Create("c").AddComponent<Probe>(), "mid");
    world.RunFrames(3);
    EXPECT_TRUE(Filter(".Start").empty());

    // Waiting ones and one created since, all due at once.
    world.Create("d").AddComponent<Probe>().tag = "fresh";
    for (Probe* p : {&late, &early, &mid}) p->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Filter(".Start"), (std::vector<std::string>{"early.Start", "mid.Start", "fresh.Start", "late.Start"}));

    // Only waiting ones, enabled after frames of waiting.
    Log().Clear();
    Probe& late2 = waiting(world.Create("e").AddComponent<Late>(), "late2");
    Probe& early2 = waiting(world.Create("f").AddComponent<Early>(), "early2");
    world.RunFrames(2);
    late2.SetEnabled(true);
    early2.SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Filter(".Start"), (std::vector<std::string>{"early2.Start", "late2.Start"}));
}

namespace {

// Logs its load with the tag it had then, so a test sees whether its fields were already set.
class LoadProbe : public Probe {
public:
    void OnLoad() override { Log().Add(tag + ".Load"); }
};

}  // namespace

TEST(Lifecycle, LoadRunsOnceBeforeCreateWhetherOrNotTheObjectIsActive) {
    ManualClock clock;
    Runtime runtime(&clock);
    runtime.SetSceneSource([](const std::string&, Scene& s) {
        s.CreateObject("shown").AddComponent<LoadProbe>().tag = "shown";
        SceneObject& hidden = s.CreateObject("hidden");
        hidden.SetActive(false);
        hidden.AddComponent<LoadProbe>().tag = "hidden";
    });
    runtime.LoadScene("S");
    // Loaded in one batch: every load (fields set) before any creation; the hidden one waits.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"shown.Load", "hidden.Load", "shown.Create", "shown.Enable"}));

    Log().Clear();
    Scene& scene = runtime.ActiveScene();
    SceneObject* hidden = scene.Find("hidden");
    ASSERT_NE(hidden, nullptr);
    hidden->SetActive(true);
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(Log().Count("hidden.Load"), 0);
    EXPECT_EQ(Log().Count("hidden.Create"), 1);

    // Outside a load, AddComponent loads at once, on an inactive object too; a clone of it
    // loads once and creates on activation.
    Log().Clear();
    SceneObject& original = scene.CreateObject("original");
    original.SetActive(false);
    original.AddComponent<LoadProbe>();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Load"}));
    Log().Clear();
    SceneObject& clone = scene.Instantiate(original);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Load"}));
    clone.SetActive(true);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"probe.Load", "probe.Create", "probe.Enable"}));

    // Destroyed before its object was ever active: loaded, never created, so no OnDestroy.
    Log().Clear();
    scene.Destroy(original);
    runtime.Frame(0.02);
    EXPECT_EQ(Log().Count("probe.Destroy"), 0);
}

TEST(Lifecycle, ComponentsArrivingMidGameTakeTheirPlaceInTheFrameOrder) {
    TestWorld world;
    auto add = [&](int order, const char* tag) {
        SceneObject& o = world.Create(tag);
        Probe& p = order < 0 ? o.AddComponent<Early>() : order > 0 ? o.AddComponent<Late>() : o.AddComponent<Probe>();
        p.tag = tag;
    };
    struct Step {
        std::vector<std::pair<int, const char*>> arrivals;
        std::vector<std::string> frames;  // the whole frame order afterwards
    };
    const Step steps[] = {
        {{{1, "L1"}, {0, "P1"}, {-1, "E1"}}, {"E1.Frame", "P1.Frame", "L1.Frame"}},
        // Each after its equals, among the earlier ones.
        {{{-1, "E2"}, {1, "L2"}, {0, "P2"}}, {"E1.Frame", "E2.Frame", "P1.Frame", "P2.Frame", "L1.Frame", "L2.Frame"}},
        {{{0, "P3"}, {0, "P4"}},
         {"E1.Frame", "E2.Frame", "P1.Frame", "P2.Frame", "P3.Frame", "P4.Frame", "L1.Frame", "L2.Frame"}},
    };
    for (const Step& step : steps) {
        for (auto [order, tag] : step.arrivals) add(order, tag);
        world.Frame();
        Log().Clear();
        world.Frame();
        EXPECT_EQ(Filter(".Frame"), step.frames) << "after " << step.arrivals.front().second;
    }

    // Many at once (a level's worth) keep the same rule.
    for (int i = 0; i < 40; ++i) add(i % 2 ? 1 : -1, i % 2 ? "Lmany" : "Emany");
    world.Frame();
    Log().Clear();
    world.Frame();
    std::vector<std::string> expected{"E1.Frame", "E2.Frame"};
    expected.insert(expected.end(), 20, "Emany.Frame");
    for (const char* e : {"P1.Frame", "P2.Frame", "P3.Frame", "P4.Frame", "L1.Frame", "L2.Frame"}) expected.push_back(e);
    expected.insert(expected.end(), 20, "Lmany.Frame");
    EXPECT_EQ(Filter(".Frame"), expected);
}

namespace {

// Types that each have only some of the per-frame moments, to check each moment still reaches
// exactly its types in the frame order while others come, go and are switched off mid-pass.
class OnlyFrame : public Behaviour {
public:
    std::string tag;
    void OnFrame() override { Log().Add(tag + ".Frame"); }
};

class OnlyAfter : public Behaviour {
public:
    static constexpr int kExecutionOrder = -5;
    std::string tag;
    void OnAfterFrame() override { Log().Add(tag + ".AfterFrame"); }
};

class Quiet : public Behaviour {};

// In its frame step: disables `disable`, destroys `destroy`, enables `enable` and spawns a probe.
class Meddler : public Behaviour {
public:
    Component* disable = nullptr;
    Component* destroy = nullptr;
    Component* enable = nullptr;
    void OnFrame() override {
        if (!disable) return;
        Log().Add("meddler.Frame");
        disable->SetEnabled(false);
        Object().GetScene()->Destroy(*destroy);
        enable->SetEnabled(true);
        Object().GetScene()->CreateObject("spawned").AddComponent<SpawnedProbe>();
        disable = nullptr;
    }
};

static_assert(Component::FrameHooksOf<Quiet>() == 0);
static_assert(Component::FrameHooksOf<OnlyAfter>() == kAfterFrameHook);
static_assert(Component::FrameHooksOf<Probe>() == kAllFrameHooks);

}  // namespace

TEST(Lifecycle, EachFrameMomentReachesTheTypesThatHaveItInFrameOrder) {
    TestWorld world;
    auto frameOnly = [&](const char* tag) -> OnlyFrame& {
        auto& c = world.Spawn<OnlyFrame>(tag);
        c.tag = tag;
        return c;
    };
    auto after = [&](const char* tag) -> OnlyAfter& {
        auto& c = world.Spawn<OnlyAfter>(tag);
        c.tag = tag;
        return c;
    };
    world.Spawn<Quiet>("quiet");
    world.Spawn<Late>("late").tag = "L";
    frameOnly("F1");
    auto& meddler = world.Spawn<Meddler>("meddler");
    OnlyFrame& f2 = frameOnly("F2");
    OnlyFrame& f3 = frameOnly("F3");
    after("A1");
    OnlyFrame& f4 = frameOnly("F4");
    world.Spawn<Early>("early").tag = "E";
    world.Frame();
    Log().Clear();
    world.Frame();
    EXPECT_EQ(Filter(".Frame"),
              (std::vector<std::string>{"E.Frame", "F1.Frame", "F2.Frame", "F3.Frame", "F4.Frame", "L.Frame"}));
    EXPECT_EQ(Filter(".AfterFrame"), (std::vector<std::string>{"E.AfterFrame", "A1.AfterFrame", "L.AfterFrame"}));
    EXPECT_EQ(Filter(".Physics"), (std::vector<std::string>{"E.Physics", "L.Physics"}));

    // Mid-pass: one disabled and one destroyed after the meddler are skipped at once, one enabled
    // after it is reached in the same pass, and one spawned waits for its start.
    meddler.disable = &f2;
    meddler.destroy = &f3;
    meddler.enable = &f4;
    f4.SetEnabled(false);
    Log().Clear();
    world.Frame();
    EXPECT_EQ(Filter(".Frame"), (std::vector<std::string>{"E.Frame", "F1.Frame", "meddler.Frame", "F4.Frame", "L.Frame"}));
    EXPECT_FALSE(Log().Contains("spawned.AfterFrame"));
    Log().Clear();
    world.Frame();
    EXPECT_EQ(Filter(".Frame"), (std::vector<std::string>{"E.Frame", "F1.Frame", "F4.Frame", "spawned.Frame", "L.Frame"}));
    f2.SetEnabled(true);
    Log().Clear();
    world.Frame();
    EXPECT_EQ(Filter(".Frame"),
              (std::vector<std::string>{"E.Frame", "F1.Frame", "F2.Frame", "F4.Frame", "spawned.Frame", "L.Frame"}));
}
