/*
 * Binds an integer event from scene text to methods of another object, then raises it once and
 * compares the calls in the log. Registration has to come before the load, because the text refers
 * to types, fields and methods by name.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "framework/core/IntEvent.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

class Wallet : public Behaviour {
public:
    Brindle::IntEvent onChange;
};

class Label : public Behaviour {
public:
    void Show(int value) { Log().Add("show " + std::to_string(value)); }
    void Bump() { Log().Add("bump"); }
};

}  // namespace

TEST(IntEvent, ContentBindsItWithTheValuePassedOnOrFixed) {
    ComponentRegistry::Instance().Register<Wallet>("Wallet").Field("onChange", &Wallet::onChange);
    ComponentRegistry::Instance().Register<Label>("Label").Method("Show", &Label::Show).Method("Bump", &Label::Bump);
    // Three ways to bind one event: without "args" Show receives the raised value, Bump takes no
    // parameter and ignores it, and "args": [0] replaces it. Raising 25 therefore logs "show 25",
    // "bump" and "show 0", in the order written.
    const char* scene = R"({"objects": [
      {"name": "Wallet", "components": [{"type": "Wallet", "onChange": [
        {"target": "/Label", "call": "Label.Show"}, {"target": "/Label", "call": "Label.Bump"},
        {"target": "/Label", "call": "Label.Show", "args": [0]}]}]},
      {"name": "Label", "components": [{"type": "Label"}]}]})";
    TestWorld world;
    world.runtime.SetSceneSource([scene](const std::string&, Scene& s) { SceneFile::LoadSceneText(scene, "Shop.json", s); });
    world.runtime.LoadScene("Shop");
    world.GetScene().Find("/Wallet")->GetComponent<Wallet>()->onChange.Invoke(25);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"show 25", "bump", "show 0"}));
}
