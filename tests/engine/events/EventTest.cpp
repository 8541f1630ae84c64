/*
 * Pins down how an event treats its handlers: which one a key names, what a change during a raise
 * does, and what happens when an owner is destroyed. Components spawned in a TestWorld subscribe
 * to one static event, and the shared log shows who ran and in what order. That event outlives
 * each test while SetUp clears only the log, so a handler left behind would show up in the next
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// The announcing side: a class-wide event, as gameplay classes declare them.
struct Announcer {
    static inline Event<int> changed;
};

class Listener : public Behaviour {
public:
    std::string tag = "l";
    void First(int v) { Log().Add(tag + ".First " + std::to_string(v)); }
    void Second(int v) { Log().Add(tag + ".Second " + std::to_string(v)); }
};

// Changes the subscriptions of others while the event is being raised.
class Meddler : public Behaviour {
public:
    Listener* other = nullptr;
    SceneObject* doomed = nullptr;
    bool removeSelf = false;
    // Runs inside the raise, so it must be subscribed before the handlers it interferes with: only
    // then have they not run yet.
    void OnChanged(int v) {
        Log().Add("meddler " + std::to_string(v));
        if (other) {
            Announcer::changed.Add(other, &Listener::Second);
            Announcer::changed.Remove(other, &Listener::First);
        }
        if (doomed) Object().GetScene()->Destroy(*doomed);
        if (removeSelf) Announcer::changed.Remove(this, &Meddler::OnChanged);
    }
};

// Its virtual functions give it a vtable pointer, so as a first base it takes up room and pushes
// the Behaviour part to a later address.
struct Interface {
    virtual ~Interface() = default;
    virtual void Poke() {}
};

// A gameplay class whose first base is an interface: its Component part does not start at the
// object's own address.
class InterfaceFirst : public Interface, public Behaviour {
public:
    void OnChanged(int v) { Log().Add("interface-first " + std::to_string(v) + " " + (IsDestroyed() ? "destroyed" : "live")); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { Log().Clear(); }
    // Returns a reference because the listener's address is the owner half of the handler key; a
    // copy would be another owner.
    Listener& MakeListener(const std::string& tag) {
        auto& l = world.Spawn<Listener>(tag);
        l.tag = tag;
        return l;
    }
    TestWorld world;
};

}  // namespace

TEST_F(EventTest, HandlersAreKeyedByOwnerAndMember) {
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Add(&b, &Listener::First);
    Announcer::changed.Add(&a, &Listener::Second);
    Announcer::changed.Remove(&a, &Listener::First);
    Announcer::changed.Raise(1);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.First 1", "a.Second 1"}));
}

TEST_F(EventTest, RemovingAnAbsentHandlerIsHarmless) {
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    Announcer::changed.Remove(&a, &Listener::First);  // never added
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Remove(&b, &Listener::First);  // other owner
    Announcer::changed.Remove(&a, &Listener::Second);  // other member
    Announcer::changed.Remove(&a, &Listener::First);
    Announcer::changed.Remove(&a, &Listener::First);  // twice
    EXPECT_FALSE(Announcer::changed.HasHandlers());
    Announcer::changed.Raise(1);
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(EventTest, SameHandlerAddedTwiceRunsTwiceAndEachRemoveTakesOne) {
    auto& a = MakeListener("a");
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Raise(1);
    Announcer::changed.Remove(&a, &Listener::First);
    Announcer::changed.Raise(2);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"a.First 1", "a.First 1", "a.First 2"}));
}

// Raise 1 adds a.Second, which has to wait, and removes a.First, which has not run yet and no
// longer may. Raise 2 then finds a.Second in its place. other is cleared in between so that the
// second raise changes nothing itself.
TEST_F(EventTest, ChangesDuringARaiseApplyToTheNextOneExceptThatRemovedHandlersStopAtOnce) {
    auto& m = world.Spawn<Meddler>("m");
    auto& a = MakeListener("a");
    m.other = &a;
    Announcer::changed.Add(&m, &Meddler::OnChanged);
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Raise(1);
    m.other = nullptr;
    Announcer::changed.Raise(2);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"meddler 1", "meddler 2", "a.Second 2"}));
}

// The handler that leaves is the first in line, so a list that closed up under the running raise
// would skip a.First 1.
TEST_F(EventTest, HandlerRemovingItselfLetsTheOthersRun) {
    auto& m = world.Spawn<Meddler>("m");
    auto& a = MakeListener("a");
    m.removeSelf = true;
    Announcer::changed.Add(&m, &Meddler::OnChanged);
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Raise(1);
    Announcer::changed.Raise(2);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"meddler 1", "a.First 1", "a.First 2"}));
}

// Count is read straight after Destroy, before a raise: two of the three handlers are gone by
// then, not merely skipped later.
TEST_F(EventTest, HandlersOfDestroyedOwnersAreDropped) {
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Add(&a, &Listener::Second);
    Announcer::changed.Add(&b, &Listener::First);
    world.GetScene().Destroy(a.Object());
    EXPECT_EQ(Announcer::changed.Count(), 1u);
    Announcer::changed.Raise(1);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.First 1"}));
}

TEST_F(EventTest, OwnerDestroyedDuringARaiseIsNotCalledInIt) {
    auto& m = world.Spawn<Meddler>("m");
    auto& a = MakeListener("a");
    m.doomed = &a.Object();
    Announcer::changed.Add(&m, &Meddler::OnChanged);
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Raise(1);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"meddler 1"}));
}

// The InterfaceFirst pointer and its Component part have different addresses, so both must lead to
// the same owner key, or destroying the object would leave handlers behind. The lambda has no
// member to be named by and hangs on its owner alone.
TEST_F(EventTest, HandlersAddedThroughAnyBaseOrderAreDroppedWithTheirOwner) {
    auto& owner = world.Spawn<InterfaceFirst>("i");
    Announcer::changed.Add(&owner, &InterfaceFirst::OnChanged);
    Announcer::changed.Add(&owner, [](int v) { Log().Add("lambda " + std::to_string(v)); });
    world.GetScene().Destroy(owner.Object());
    Announcer::changed.Raise(1);
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_FALSE(Announcer::changed.HasHandlers());
}

TEST_F(EventTest, HandlersAddedThroughAnyBaseOrderAreRemovedByKey) {
    auto& owner = world.Spawn<InterfaceFirst>("i");
    Announcer::changed.Add(&owner, &InterfaceFirst::OnChanged);
    Announcer::changed.Remove(&owner, &InterfaceFirst::OnChanged);
    EXPECT_FALSE(Announcer::changed.HasHandlers());
}

// Remove needs a member function to name the handler; RemoveAll needs the owner alone and so
// reaches the lambda too.
TEST_F(EventTest, RemoveAllTakesEveryHandlerOfOneOwner) {
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    Announcer::changed.Add(&a, &Listener::First);
    Announcer::changed.Add(&a, [](int) { Log().Add("a lambda"); });
    Announcer::changed.Add(&b, &Listener::Second);
    Announcer::changed.RemoveAll(&a);
    Announcer::changed.Raise(3);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.Second 3"}));
}
