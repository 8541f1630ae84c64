/*
 * Checks where a five-step bar places the stored level within its group of five, and which icon it
 * shows. Each check writes the level to the key-value store, builds a new bar with its items and
 * icon holder, and runs one frame. The fixture's helpers then turn the scene into plain indices,
 * reading the bar built last, so StartAt must come before them.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/people/EnvironmentStepBar.h"
#include "game/people/PersonStepItem.h"
#include "game/people/StepItem.h"
#include "tests/support/TestWorld.h"

using namespace Brindle::Puffgrove;

namespace {

class EnvironmentBar : public ::testing::Test {
protected:
    void SetUp() override { engine::KeyValueStore::Open({}); }
    void TearDown() override { engine::KeyValueStore::Open({}); }

    // A bar of five items with an icon per group of five levels, started at `level`.
    EnvironmentStepBar& StartAt(int level) {
        engine::KeyValueStore::Instance().SetInt("LEVEL", level);
        engine::SceneObject& o = world.Create("Environment");
        // Held inactive so that the bar starts with its items and icons already in place.
        o.SetActive(false);
        bar = &o.AddComponent<EnvironmentStepBar>();
        bar->steps = 5;
        // StartAt runs several times in one test and the earlier bars stay in the world, so the
        // list must drop their items first.
        items.clear();
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& item = world.Create("Item", &o.GetTransform());
            item.AddComponent<StepItem>();
            items.push_back(&item.AddComponent<PersonStepItem>());
        }
        bar->stepItems = items;
        iconHolder = &world.Create("IconHolder", &o.GetTransform());
        bar->iconImageContainer = iconHolder;
        bar->iconContainer = &iconHolder->AddComponent<engine::Image>();
        for (engine::Sprite& s : icons) bar->icons.push_back(&s);
        o.SetActive(true);
        world.Frame();
        return *bar;
    }

    std::vector<int> Actives() const {
        std::vector<int> out;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->IsActive()) out.push_back(static_cast<int>(i));
        return out;
    }
    int Goal() const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->IsGoal()) return static_cast<int>(i);
        return -1;
    }
    int Icon() const {
        if (!iconHolder->ActiveSelf()) return -1;
        for (size_t i = 0; i < std::size(icons); ++i)
            if (bar->iconContainer->sprite == &icons[i]) return static_cast<int>(i);
        // The holder is shown with a sprite that is none of the six. This differs from -1 so that
        // a wrong icon cannot pass for a hidden one.
        return -2;
    }

    testing_support::TestWorld world;
    engine::Sprite icons[6];
    EnvironmentStepBar* bar = nullptr;
    std::vector<PersonStepItem*> items;
    engine::SceneObject* iconHolder = nullptr;
};

TEST_F(EnvironmentBar, MarksTheLevelsPlaceInItsGroupAndShowsTheGroupIcon) {
    struct Case {
        int level;
        int goal;
        std::vector<int> actives;
        int icon;  // -1: hidden
    };
    // The goal is the level modulo five, and the items before it are active: level 28 gives goal
    // 3, actives 0 to 2 and icon 28 / 5 = 5. Level 29 still has goal 4, but its icon is already
    // hidden.
    const Case kCases[] = {
        {1, 1, {0}, 0},
        {5, 0, {}, 1},
        {7, 2, {0, 1}, 1},
        {28, 3, {0, 1, 2}, 5},
        {29, 4, {0, 1, 2, 3}, -1},
        {30, 0, {}, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        StartAt(c.level);
        EXPECT_TRUE(bar->Object().ActiveSelf());
        EXPECT_EQ(Goal(), c.goal);
        EXPECT_EQ(Actives(), c.actives);
        EXPECT_EQ(Icon(), c.icon);
    }
}

TEST_F(EnvironmentBar, PastTheLastLevelTheWholeBarIsHidden) {
    StartAt(31);
    EXPECT_FALSE(bar->Object().ActiveSelf());
    EXPECT_EQ(Goal(), -1);
    EXPECT_TRUE(Actives().empty());
}

}  // namespace
