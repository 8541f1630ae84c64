/*
 * Tests a process-wide service container with separate stores: one lasts across scenes, one is
 * emptied when a scene unloads, and one caches components found in the active scene. Small service
 * types declare a lifetime or leave it out, and Resolve uses that declaration to pick the store.
 * The reloadable world supplies scene changes, and a counter of live objects shows when services
 * are freed. The container outlives each test, so tests that count objects call Relaunch first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/Runtime.h"
#include "framework/core/ServiceContainer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::IService;
using Brindle::ServiceAttribute;
using Brindle::ServiceContainer;
using Brindle::ServiceType;
using testing_support::TestWorld;

namespace Brindle::ContainerTest {

struct Single : IService {
    static constexpr const char* kServiceName = "Brindle.ContainerTest.Single";
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SINGLE};
};

// Counts its live objects so that tests can see when a store frees them, not merely that a new
// address is returned.
struct Section : IService {
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::SECTION};
    static inline int alive = 0;
    Section() { ++alive; }
    ~Section() override { --alive; }
};

struct PerCall : IService {
    static constexpr ServiceAttribute kServiceAttribute{ServiceType::INSTANCE};
};

// Has a name but no lifetime: the container can store it when asked directly, but Resolve refuses
// it.
struct Named : IService {
    static constexpr const char* kServiceName = "Brindle.UserConfigService";
};

// Has neither name nor lifetime, so the name in its error message must come from the type itself,
// written with dots.
struct Plain : IService {};

// Asks the container for another service while being built, as the analytics facade does.
struct Facade : IService {
    // Runs while the container is still creating this object, so creating one service must allow a
    // nested request for another.
    Facade() : single(ServiceContainer::Instance().GetSingle<Single>()) {}
    Single& single;
};

struct SelfAsking : IService {
    // Asks for its own type before its construction has finished, which the container has to
    // detect instead of recursing without end.
    SelfAsking() { ServiceContainer::Instance().GetSingle<SelfAsking>(); }
};

}  // namespace Brindle::ContainerTest

namespace {

using namespace Brindle::ContainerTest;

class Manager : public Behaviour {};

// Looks the manager up on creation, as scene behaviours of a freshly loaded scene do.
class Seeker : public Behaviour {
public:
    void OnCreate() override { found = ServiceContainer::Instance().GetFromScene<Manager>(); }
    Manager* found = nullptr;
};

ServiceContainer& Container() { return ServiceContainer::Instance(); }

// Returns the message so that tests can compare the full text. Only runtime_error is caught; an
// exception of another kind escapes and fails the test.
template <class T>
std::string ResolveError() {
    try {
        ServiceContainer::GetService<T>();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// A world whose scene "Level" holds whatever `build` makes, reloadable at the end of a frame.
struct ReloadableWorld : TestWorld {
    explicit ReloadableWorld(std::function<void(Scene&)> build = {}) {
        // Runs again on each reload with the same stored build function. With none given the scene
        // is simply empty.
        runtime.SetSceneSource([build](const std::string&, Scene& s) {
            if (build) build(s);
        });
        runtime.LoadScene("Level");
    }
    void Reload() {
        // The request alone changes nothing yet; the frame that follows carries it out at its end.
        runtime.RequestReload();
        Frame();
    }
};

}  // namespace

TEST(ServiceContainer, SingleSurvivesASceneReloadWhileSectionIsReplacedAndFreed) {
    Container().Relaunch();  // counts live Sections: none left from another test
    ReloadableWorld world;
    Single& single = Container().GetSingle<Single>();
    Section& section = Container().GetSingleBySection<Section>();
    EXPECT_EQ(&Container().GetSingle<Single>(), &single);
    EXPECT_EQ(&Container().GetSingleBySection<Section>(), &section);
    EXPECT_EQ(Section::alive, 1);

    world.Reload();
    // The count drops to zero rather than staying at one: the section store is emptied at the
    // unload, and a new service is made only when somebody asks.
    EXPECT_EQ(&Container().GetSingle<Single>(), &single);
    EXPECT_EQ(Section::alive, 0) << "the section service of the old scene is freed at its unload";
    Container().GetSingleBySection<Section>();
    EXPECT_EQ(Section::alive, 1);
}

TEST(ServiceContainer, SingleAndSectionStoresKeepIndependentObjects) {
    // Calling a store directly ignores the declared lifetime, so a type marked SECTION can also
    // live in the single store. The two stores then hold different objects of one type.
    Section& asSingle = Container().GetSingle<Section>();
    Section& asSection = Container().GetSingleBySection<Section>();
    EXPECT_NE(&asSingle, &asSection);
    ReloadableWorld world;
    world.Reload();
    EXPECT_EQ(&Container().GetSingle<Section>(), &asSingle) << "the single store is never emptied";
}

TEST(ServiceContainer, GetInstanceHandsTheCallerANewObjectEveryTime) {
    // The type is declared SINGLE, but GetInstance ignores that and gives ownership to the caller.
    // The object is not the one kept in the single store.
    auto a = Container().GetInstance<Single>();
    auto b = Container().GetInstance<Single>();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), &Container().GetSingle<Single>());
}

TEST(ServiceContainer, ResolveDispatchesOnTheDeclaredLifetime) {
    EXPECT_EQ(&ServiceContainer::GetService<Single>(), &ServiceContainer::GetService<Single>());
    EXPECT_EQ(&Container().Resolve<Single>(), &Container().GetSingle<Single>());
    EXPECT_EQ(&Container().Resolve<Section>(), &Container().GetSingleBySection<Section>());
    // Resolve returns references for this lifetime as well, and two calls must still refer to two
    // distinct objects.
    EXPECT_NE(&Container().Resolve<PerCall>(), &Container().Resolve<PerCall>());
}

TEST(ServiceContainer, ResolveOfAnUndeclaredLifetimeFailsEveryTimeWithTheFullName) {
    // The second attempt shows that a failure isn't remembered as something usable.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(ResolveError<Named>(), "Brindle.UserConfigService do not implements ServiceAttribute");
        EXPECT_EQ(ResolveError<Plain>(), "Brindle.ContainerTest.Plain do not implements ServiceAttribute");
    }
    // Asking the single store directly works without a declared lifetime. The stored object must
    // not make a later Resolve succeed.
    Named& named = Container().GetSingle<Named>();
    EXPECT_EQ(&Container().GetSingle<Named>(), &named);
    EXPECT_EQ(ResolveError<Named>(), "Brindle.UserConfigService do not implements ServiceAttribute");
}

TEST(ServiceContainer, AConstructorMayRequestOtherServicesButNotItsOwnType) {
    Facade& facade = Container().GetSingle<Facade>();
    EXPECT_EQ(&facade.single, &Container().GetSingle<Single>());

    // Tried twice because a failed construction must leave nothing behind: neither a half-built
    // service nor a mark that changes the second result.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Container().GetSingle<SelfAsking>();
            ADD_FAILURE() << "a self-request must fail";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("SelfAsking"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(&Container().GetSingle<Single>(), &facade.single) << "the container stays usable";
}

TEST(ServiceContainer, GetFromSceneRemembersAMissForTheRestOfTheScene) {
    bool withManager = false;
    ReloadableWorld world([&withManager](Scene& s) {
        if (withManager) s.CreateObject("GameState").AddComponent<Manager>();
    });
    EXPECT_EQ(Container().GetFromScene<Manager>(), nullptr);
    // The first lookup stored its null result, so a manager that appears later in the same scene
    // isn't found.
    world.Spawn<Manager>("late manager");
    EXPECT_EQ(Container().GetFromScene<Manager>(), nullptr);

    // The build function captured this flag by reference, so the reload creates a scene that has a
    // manager from the start.
    withManager = true;
    world.Reload();
    Manager* found = Container().GetFromScene<Manager>();
    ASSERT_NE(found, nullptr) << "the next scene runs the query again";
    EXPECT_EQ(found, world.GetScene().Find("/GameState")->GetComponent<Manager>());
}

TEST(ServiceContainer, GetFromSceneKeepsADestroyedManagerUntilTheSceneUnloads) {
    ReloadableWorld world([](Scene& s) { s.CreateObject("GameState").AddComponent<Manager>(); });
    Manager* first = Container().GetFromScene<Manager>();
    ASSERT_NE(first, nullptr);
    world.GetScene().Destroy(first->Object());
    // The cache is not checked against destruction, so callers can receive a destroyed component.
    // It can still be asked for IsDestroyed until the scene unloads.
    EXPECT_EQ(Container().GetFromScene<Manager>(), first);
    EXPECT_TRUE(Container().GetFromScene<Manager>()->IsDestroyed());

    world.Reload();
    Manager* second = Container().GetFromScene<Manager>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
}

TEST(ServiceContainer, LookupsDuringANewScenesCreationSeeThatScene) {
    // The manager is added before the seeker because the seeker looks it up in OnCreate, while the
    // scene is still being built.
    ReloadableWorld world([](Scene& s) {
        s.CreateObject("GameState").AddComponent<Manager>();
        s.CreateObject("Seeker").AddComponent<Seeker>();
    });
    for (int load = 0; load < 3; ++load) {
        Seeker* seeker = world.GetScene().Find("/Seeker")->GetComponent<Seeker>();
        // A cache cleared too late would give the seeker the manager of the previous scene from
        // the second load on.
        EXPECT_EQ(seeker->found, world.GetScene().Find("/GameState")->GetComponent<Manager>()) << "load " << load;
        world.Reload();
    }
}

TEST(ServiceContainer, GetFromSceneWithoutARuntimeRemembersNothing) {
    // No world exists yet, so there is no scene to search. Unlike a miss inside a scene, this null
    // must not be stored, or the lookup below would fail.
    EXPECT_EQ(Container().GetFromScene<Manager>(), nullptr);
    TestWorld world;
    Manager& manager = world.Spawn<Manager>("GameState");
    EXPECT_EQ(Container().GetFromScene<Manager>(), &manager);
}

TEST(ServiceContainer, ARelaunchFreesEveryStoreAndTheNextRequestMakesANewService) {
    Container().Relaunch();
    // The same type goes into both stores, so two objects are alive, and the relaunch must free
    // both.
    Container().GetSingle<Section>();
    Container().GetSingleBySection<Section>();
    Container().Resolve<PerCall>();
    ASSERT_EQ(Section::alive, 2);

    Container().Relaunch();
    EXPECT_EQ(Section::alive, 0) << "process services go too, not only the section's";
    Container().GetSingle<Section>();
    EXPECT_EQ(Section::alive, 1);
    // Leaves no live Section behind for tests that follow.
    Container().Relaunch();
}
