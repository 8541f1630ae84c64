/*
 * Pins down which calls a BindableEvent makes when raised, and in what order, including when
 * listeners come, go or are destroyed. The fixture owns one Button with the event and makes
 * Receivers whose methods log their tag, method and argument; tests raise the event and compare
 * the log with the full expected list, so an extra call fails as surely as a lost one. The log is
 * shared, which is why SetUp clears it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/BindableEvent.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

class Button : public Behaviour {
public:
    BindableEvent<int> onClick;
};

// A scene target of bound calls and a run-time listener at once.
class Receiver : public Behaviour {
public:
    std::string tag = "r";
    Button* button = nullptr;
    bool removeSelf = false;
    bool addLate = false;
    void Bound(int v) { Log().Add(tag + ".Bound " + std::to_string(v)); }
    // Logs first and then, if asked, changes the listener list while the event is still being
    // raised. Either flag needs `button` to be set, which MakeReceiver does.
    void Heard(int v) {
        Log().Add(tag + ".Heard " + std::to_string(v));
        if (removeSelf) button->onClick.RemoveListener(this, &Receiver::Heard);
        if (addLate) {
            // Cleared so that a second raise does not add Late again.
            addLate = false;
            button->onClick.AddListener(this, &Receiver::Late);
        }
    }
    void Late(int v) { Log().Add(tag + ".Late " + std::to_string(v)); }
};

class BindableEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        // Registered so that a clone of the button gets a copy of the event's bound calls.
        ComponentRegistry::Instance().Register<Button>("BindableEventTest.Button").Field("onClick", &Button::onClick);
    }
    Receiver& MakeReceiver(const std::string& tag) {
        auto& r = world.Spawn<Receiver>(tag);
        r.tag = tag;
        r.button = &button;
        return r;
    }
    // The target is passed beside the function, not captured in it, so the event knows which
    // component the call depends on. The cast is unchecked and holds because the target given is a
    // Receiver.
    static void Bind(Button& b, Receiver& r) {
        b.onClick.Bind(&r, [](Component& c, int v) { static_cast<Receiver&>(c).Bound(v); }, "Receiver.Bound");
    }
    TestWorld world;
    // Has to stay below `world`: members are initialised in order of declaration, and this one
    // spawns into it.
    Button& button = world.Spawn<Button>("button");
};

}  // namespace

TEST_F(BindableEventTest, BoundCallsRunBeforeRuntimeListenersEachInOrder) {
    auto& a = MakeReceiver("a");
    auto& b = MakeReceiver("b");
    // Bound and run-time entries are added alternately, and b before a, so neither plain order of
    // adding nor order by name would give the expected result.
    button.onClick.AddListener(&b, &Receiver::Heard);
    Bind(button, b);
    button.onClick.AddListener(&a, &Receiver::Heard);
    Bind(button, a);
    button.onClick.Invoke(1);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.Bound 1", "a.Bound 1", "b.Heard 1", "a.Heard 1"}));
}

TEST_F(BindableEventTest, BoundCallToADestroyedTargetIsSkipped) {
    auto& a = MakeReceiver("a");
    auto& b = MakeReceiver("b");
    Bind(button, a);
    Bind(button, b);
    world.GetScene().Destroy(a.Object());
    button.onClick.Invoke(2);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.Bound 2"}));
}

TEST_F(BindableEventTest, ListenerRemovingItselfIsNotCalledAgain) {
    auto& a = MakeReceiver("a");
    auto& b = MakeReceiver("b");
    a.removeSelf = true;
    button.onClick.AddListener(&a, &Receiver::Heard);
    button.onClick.AddListener(&b, &Receiver::Heard);
    button.onClick.Invoke(1);
    // The second raise shows that the removal lasts. The first already showed that b, next in
    // line, was not skipped when a left the list.
    button.onClick.Invoke(2);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"a.Heard 1", "b.Heard 1", "b.Heard 2"}));
}

TEST_F(BindableEventTest, ListenerRegisteredTwiceRemovingOneCopyDuringARaiseSkipsThatCopy) {
    auto& a = MakeReceiver("a");
    a.removeSelf = true;
    button.onClick.AddListener(&a, &Receiver::Heard);
    button.onClick.AddListener(&a, &Receiver::Heard);
    // The first call removes the last-added copy, which was still to come in this raise.
    button.onClick.Invoke(1);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"a.Heard 1"}));
    // Two copies less the one removed. The survivor is the copy that was called; the skipped one
    // never ran, so it removed nothing.
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(BindableEventTest, ListenerAddedDuringARaiseWaitsForTheNextOne) {
    auto& a = MakeReceiver("a");
    a.addLate = true;
    button.onClick.AddListener(&a, &Receiver::Heard);
    button.onClick.Invoke(1);
    button.onClick.Invoke(2);
    // Late hears 2 but not 1, although it was added while 1 was being raised.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"a.Heard 1", "a.Heard 2", "a.Late 2"}));
}

TEST_F(BindableEventTest, ListenersOfDestroyedOwnersAreDropped) {
    auto& a = MakeReceiver("a");
    auto& b = MakeReceiver("b");
    button.onClick.AddListener(&a, &Receiver::Heard);
    // A plain function has no owner to watch, so `a` is given as one and the listener is dropped
    // along with it.
    button.onClick.AddListener([](int v) { Log().Add("plain " + std::to_string(v)); }, &a);
    button.onClick.AddListener(&b, &Receiver::Heard);
    world.GetScene().Destroy(a.Object());
    button.onClick.Invoke(3);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"b.Heard 3"}));
}

TEST_F(BindableEventTest, PlainListenerIsRemovedByItsId) {
    unsigned first = button.onClick.AddListener([](int) { Log().Add("first"); });
    button.onClick.AddListener([](int) { Log().Add("second"); });
    button.onClick.RemoveListener(first);
    // Removing an id that is already gone does nothing; in particular it must not take the
    // remaining listener.
    button.onClick.RemoveListener(first);
    button.onClick.Invoke(0);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"second"}));
}

TEST_F(BindableEventTest, CloneKeepsBoundCallsButNotRuntimeListeners) {
    auto& a = MakeReceiver("a");
    Bind(button, a);
    button.onClick.AddListener(&a, &Receiver::Heard);
    // The bound target lies outside the cloned object, so the copy's call still reaches the same
    // receiver.
    SceneObject& copy = world.GetScene().Instantiate(button.Object());
    copy.GetComponent<Button>()->onClick.Invoke(4);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"a.Bound 4"}));
}
