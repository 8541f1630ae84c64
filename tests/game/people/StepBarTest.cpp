/*
 * Checks a bar that fills itself with copies of a template and activates them from the left, and
 * the two kinds of item it can hold. Setup has to succeed before Active has anything to fill, and
 * it succeeds once per bar. A StepItem just announces that it became active, while a
 * PersonStepItem relies on the StepItem beside it and adds the notion of a goal. The items' events
 * write to the shared log, which the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/people/PersonStepItem.h"
#include "game/people/StepBar.h"
#include "game/people/StepItem.h"
#include "tests/support/TestWorld.h"

using namespace Brindle::Puffgrove;
using engine::Vec3;
using testing_support::Log;

namespace {

class StepBars : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        row = &world.Create("Row");
        // The row is moved and scaled, and the template below has a position and scale of its own,
        // so a copy that took over the wrong values would show.
        row->GetTransform().SetPosition({1, 1, 1});
        row->GetTransform().SetLocalScale({2, 2, 2});
        engine::SceneObject& t = world.Create("Template");
        t.SetActive(false);
        t.GetTransform().SetPosition({5, 0, 0});
        t.GetTransform().SetLocalScale({3, 3, 3});
        stepTemplate = &t.AddComponent<StepItem>();
        bar = &world.Spawn<StepBar>("Bar");
        bar->parent = &row->GetTransform();
        bar->stepPrefab = stepTemplate;
    }

    // Logs "<what> <index>" for every onActive of the bar's items.
    void ListenToItems() {
        // Works on the items that exist at the time, so it has to follow Setup. The cast is
        // unchecked and holds because the template is a StepItem.
        for (size_t i = 0; i < bar->Steps().size(); ++i)
            static_cast<StepItem*>(bar->Steps()[i])->onActive.AddListener([i] { Log().Add("active " + std::to_string(i)); });
    }

    testing_support::TestWorld world;
    engine::SceneObject* row = nullptr;
    StepItem* stepTemplate = nullptr;
    StepBar* bar = nullptr;
};

TEST_F(StepBars, SetupPlacesActiveCopiesUnderTheParentOnlyOnce) {
    bar->Setup(2);
    ASSERT_EQ(bar->Steps().size(), 2u);
    for (IActionable* step : bar->Steps()) {
        auto* item = dynamic_cast<StepItem*>(step);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item, stepTemplate);
        const engine::Transform& t = item->GetTransform();
        EXPECT_EQ(t.Parent(), &row->GetTransform());
        EXPECT_TRUE(item->Object().ActiveSelf());
        EXPECT_FALSE(item->IsActive());
        Vec3 at = t.Position();
        // The copy keeps the template's world position under the row: its local x becomes (5 - 1)
        // / 2 = 2 and its local y (0 - 1) / 2 = -0.5. Its local scale is set to 1 instead of the
        // template's 3.
        EXPECT_NEAR(at.x, 5, 1e-5f);
        EXPECT_NEAR(at.y, 0, 1e-5f);
        EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
    }
    EXPECT_EQ(row->GetTransform().ChildCount(), 2);

    // A copy of the list, so the comparison after the second Setup finds both replaced and added
    // items.
    std::vector<IActionable*> first = bar->Steps();
    bar->Setup(stepTemplate, 5);
    EXPECT_EQ(bar->Steps(), first);
    EXPECT_EQ(row->GetTransform().ChildCount(), 2);
}

TEST_F(StepBars, SetupWithoutATemplateLeavesTheBarOpen) {
    bar->stepPrefab = nullptr;
    bar->Setup(3);
    // A failed Setup does not use up the single one allowed. Active on the empty bar does nothing,
    // and the later call with a template still works.
    EXPECT_FALSE(bar->setup);
    EXPECT_TRUE(bar->Steps().empty());
    bar->Active(2);
    bar->Setup(stepTemplate, 1);
    EXPECT_EQ(bar->Steps().size(), 1u);
}

TEST_F(StepBars, ActiveFillsFromTheLeftAndNeverAgainOrBackwards) {
    bar->Setup(4);
    ListenToItems();
    struct Case {
        int amount;
        std::vector<std::string> added;
    };
    // The cases share one bar and build on each other. The amount is a total, not an increase: 3
    // after 2 adds just the item at 2, lower or negative amounts change nothing, and 10 stops at
    // the fourth item.
    const Case kCases[] = {
        {2, {"active 0", "active 1"}},
        {3, {"active 2"}},
        {1, {}},
        {-1, {}},
        {10, {"active 3"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.amount);
        Log().Clear();
        bar->Active(c.amount);
        EXPECT_EQ(Log().Entries(), c.added);
    }
    for (IActionable* step : bar->Steps()) EXPECT_TRUE(step->IsActive());
}

// A StepItem does not hold back repeats, so the bar has to avoid activating the same item twice.
TEST_F(StepBars, AStepItemAnnouncesEveryActiveCall) {
    StepItem& item = world.Spawn<StepItem>("Item");
    item.onActive.AddListener([] { Log().Add("active"); });
    item.Active();
    item.Active();
    EXPECT_TRUE(item.IsActive());
    EXPECT_EQ(Log().Count("active"), 2);
}

class PersonStepItems : public StepBars {
protected:
    PersonStepItem& Item() {
        engine::SceneObject& o = world.Create("Item");
        // The StepItem is added first so that it is already there when the PersonStepItem looks
        // for one beside it.
        o.AddComponent<StepItem>().onActive.AddListener([] { Log().Add("active"); });
        auto& item = o.AddComponent<PersonStepItem>();
        item.onGoalAchieved.AddListener([] { Log().Add("goal achieved"); });
        item.onActiveGoal.AddListener([] { Log().Add("goal on"); });
        item.onDesactiveGoal.AddListener([] { Log().Add("goal off"); });
        return item;
    }
};

TEST_F(PersonStepItems, SettingTheGoalAnnouncesEveryTimeEvenWithoutAChange) {
    PersonStepItem& item = Item();
    item.SetIsGoal(true);
    item.SetIsGoal(true);
    item.SetIsGoal(false);
    EXPECT_FALSE(item.IsGoal());
    // Setting true twice gives "goal on" twice; listeners must cope with being told of a state
    // they already have.
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"goal on", "goal on", "goal off"}));
}

TEST_F(PersonStepItems, AGoalItemBecomingActiveIsAchievedAfterItsStepItemOnce) {
    struct Case {
        bool goal;
        std::vector<std::string> seen;
    };
    for (const Case& c : {Case{true, {"active", "goal achieved"}}, Case{false, {"active"}}}) {
        SCOPED_TRACE(c.goal);
        PersonStepItem& item = Item();
        // Writes the field directly rather than through SetIsGoal, so the item becomes a goal
        // without a goal event.
        item.isGoal = c.goal;
        Log().Clear();
        item.Active();
        // The second call must leave no entry. A StepItem alone would announce again, so the
        // PersonStepItem stops the repeat before passing it on.
        item.Active();
        EXPECT_TRUE(item.IsActive());
        EXPECT_EQ(Log().Entries(), c.seen);
    }
}

TEST_F(PersonStepItems, WithoutAStepItemItNeverBecomesActive) {
    auto& item = world.Spawn<PersonStepItem>("Lonely");
    if (item.GetComponent<StepItem>())
        GTEST_SKIP() << "the game's types are registered in this process: a PersonStepItem comes with its StepItem";
    // Made a goal so that a missing "goal achieved" is due to the missing StepItem and not to an
    // ordinary item.
    item.isGoal = true;
    item.onGoalAchieved.AddListener([] { Log().Add("goal achieved"); });
    item.Active();
    EXPECT_FALSE(item.IsActive());
    EXPECT_TRUE(Log().Entries().empty());
}

}  // namespace
