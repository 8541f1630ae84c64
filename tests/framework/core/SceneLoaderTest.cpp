/*
 * Follows a reload requested in the middle of a frame and shows that the scene is rebuilt only
 * once that frame has finished. A button component finds the loader through the service container,
 * requests the reload and logs its own life cycle. The container must then return the loader of
 * the new scene.
 */
#include <gtest/gtest.h>

#include "framework/core/SceneLoader.h"
#include "framework/core/ServiceContainer.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using Brindle::SceneLoader;
using Brindle::ServiceContainer;
using testing_support::Log;
using testing_support::TestWorld;

namespace {

// Asks for a reload from its first frame step and logs what follows.
class ReloadButton : public Behaviour {
public:
    void OnCreate() override { Log().Add("create"); }
    void OnFrame() override {
        // Limits each button to one request. The rebuilt button starts with the flag cleared and
        // would ask again on the next frame, so the test runs just one.
        if (pressed) return;
        pressed = true;
        ServiceContainer::Instance().GetFromScene<SceneLoader>()->Reload();
        Log().Add("requested");
    }
    void OnAfterFrame() override { Log().Add("after frame"); }
    void OnDestroy() override { Log().Add("destroy"); }
    bool pressed = false;
};

}  // namespace

TEST(SceneLoader, ReloadRebuildsTheActiveSceneAtTheEndOfTheFrame) {
    TestWorld world;
    world.runtime.SetSceneSource([](const std::string&, Scene& s) {
        s.CreateObject("Loader").AddComponent<SceneLoader>();
        s.CreateObject("Button").AddComponent<ReloadButton>();
    });
    world.runtime.LoadScene("Level");
    // Kept only to compare addresses; the object is gone after the reload and must not be
    // dereferenced.
    SceneLoader* first = ServiceContainer::Instance().GetFromScene<SceneLoader>();
    world.Frame();
    // "after frame" following "requested" shows that the old scene completes its frame. The second
    // "create" comes from the rebuilt button, which gets no frame step of its own yet.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"create", "requested", "after frame", "destroy", "create"}));
    EXPECT_EQ(world.runtime.ActiveSceneName(), "Level");
    SceneLoader* second = ServiceContainer::Instance().GetFromScene<SceneLoader>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second, world.GetScene().Find("/Loader")->GetComponent<SceneLoader>());
}
