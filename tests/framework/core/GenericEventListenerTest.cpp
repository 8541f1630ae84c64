/*
 * Spawns three listeners whose keys differ only in case or a trailing space, dispatches through
 * one event object and records which listener caught what. Keys must match exactly, and destroying
 * a listener ends its subscription.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/core/GenericEvent.h"
#include "framework/core/GenericEventListener.h"
#include "tests/support/TestWorld.h"

using namespace Brindle;

TEST(GenericEventListener, CatchesEveryDispatchOfExactlyItsKey) {
    testing_support::TestWorld world;
    auto& event = world.Spawn<GenericEvent>("Event");
    std::vector<std::string> caught;
    for (const char* key : {"Door", "door", "Door "}) {
        auto& listener = world.Spawn<GenericEventListener>(key);
        listener.key = key;
        listener.onCatch.AddListener([&caught, key] { caught.push_back(key); });
    }
    event.Dispatch("Door");
    event.Dispatch("Door");
    // Matches none of the three keys, so the count stays at the two "Door" dispatches.
    event.Dispatch("DOOR");
    EXPECT_EQ(caught, (std::vector<std::string>{"Door", "Door"}));

    world.GetScene().Destroy(*world.GetScene().Find("/Door"));
    event.Dispatch("Door");
    EXPECT_EQ(caught.size(), 2u) << "a destroyed listener has left";
}
