/*
 * Loads one scene from JSON and checks what the core components do while it is being created. No
 * frame is run, so the frame rate and the new parents have to be in place when LoadScene returns.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneFile.h"
#include "engine/time/Time.h"
#include "framework/core/CoreComponents.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(CoreComponents, AScenePlacesObjectsAndSetsTheFrameRateOnCreation) {
    Brindle::RegisterCoreComponents(ComponentRegistry::Instance());
    const char* scene = R"({"objects": [
      {"name": "Root", "position": [10, 0, 0], "rotation": [0, 90, 0]},
      {"name": "Setup", "components": [{"type": "SetFramerateTarget", "frameTarget": 30}, {"type": "QualityHelper"},
                                       {"type": "SceneLoader"}]},
      {"name": "Prop", "position": [1, 2, 3], "components": [{"type": "ParentOnRuntime", "parent": "/Root"}]},
      {"name": "Loose", "position": [4, 5, 6], "components": [{"type": "ParentOnRuntime"}]}]})";
    TestWorld world;
    // The source ignores the requested name and gives the same text for any scene.
    world.runtime.SetSceneSource([scene](const std::string&, Scene& s) { SceneFile::LoadSceneText(scene, "Level.json", s); });
    world.runtime.LoadScene("Level");

    EXPECT_EQ(Time::TargetFrameRate(), 30);
    SceneObject* prop = world.GetScene().Find("/Root/Prop");
    ASSERT_NE(prop, nullptr) << "moved under its parent";
    Vec3 p = prop->GetTransform().Position();
    // The world position is kept under the moved and turned Root. Had 1, 2, 3 been kept as the
    // local position, x would be 7 or 13. The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    ASSERT_NE(world.GetScene().Find("/Loose"), nullptr) << "no parent: stays a root";
    EXPECT_EQ(world.GetScene().Find("/Loose")->GetTransform().Position(), Vec3(4, 5, 6));
}
