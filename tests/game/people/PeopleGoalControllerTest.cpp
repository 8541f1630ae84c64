/*
 * Checks how the people of an announced level turn into items of a goal bar, and how infections
 * fill those items one by one. SpawnGoalBar has to run before AnnounceLevel, because the
 * controller learns of the level from that event. LevelOf builds the root that is announced and
 * keeps its people for the test to infect. Star shares are read back through Goals as positions in
 * the bar, and the order of events through the shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "framework/levels/ILevel.h"
#include "game/people/PeopleGoalController.h"
#include "game/people/PersonStepItem.h"
#include "game/people/StepBar.h"
#include "game/people/StepItem.h"
#include "tests/game/people/PeopleWorld.h"

using namespace Brindle::Puffgrove;
using testing_support::Log;
using testing_support::PlainLevel;

namespace {

class GoalBar : public testing_support::PeopleWorld {
protected:
    // A goal bar over a row with its layout group, filled from an inactive item template.
    PeopleGoalController& SpawnGoalBar() {
        // The template is switched off before it gets its components, so it takes no part in the
        // scene as an item of its own.
        engine::SceneObject& t = At("ItemTemplate", {});
        t.SetActive(false);
        t.AddComponent<StepItem>();
        PersonStepItem& item = t.AddComponent<PersonStepItem>();
        engine::SceneObject& row = At("Row", {});
        layout = &row.AddComponent<engine::HorizontalLayoutGroup>();
        // Spacing and padding differ from zero so that the compact layout, which clears both, can
        // be told from the one set here.
        layout->spacing = 12;
        layout->padding = engine::RectOffset{4, 4, 2, 2};
        StepBar& bar = At("Bar", {}).AddComponent<StepBar>();
        // The bar gets a parent but no stepPrefab, so the items it makes come from the
        // controller's personStepItem.
        bar.parent = &row.GetTransform();
        engine::SceneObject& o = At("Goal", {});
        // The object stays inactive until its references are set, so the controller first becomes
        // active with bar, template and layout in place.
        o.SetActive(false);
        goal = &o.AddComponent<PeopleGoalController>();
        goal->stepBar = &bar;
        goal->personStepItem = &item;
        goal->layoutGroup = layout;
        o.SetActive(true);
        return *goal;
    }

    // A level root holding `count` people, named P0, P1, ...
    engine::SceneObject& LevelOf(int count) {
        engine::SceneObject& root = At("Level", {});
        // The list describes the latest level alone; people of an earlier root stay in the world
        // but can no longer be reached through it.
        people.clear();
        for (int i = 0; i < count; ++i) people.push_back(&SpawnPerson("P" + std::to_string(i), {}, &root));
        return root;
    }

    // A step of another type would appear here as null, and Goals reads each entry without a
    // check, so the bar must hold PersonStepItems.
    std::vector<PersonStepItem*> Items() const {
        std::vector<PersonStepItem*> out;
        for (IActionable* step : goal->stepBar->Steps()) out.push_back(dynamic_cast<PersonStepItem*>(step));
        return out;
    }
    // Positions count from zero: a star earned with the third person shows as 2.
    std::vector<int> Goals() const {
        std::vector<int> out;
        std::vector<PersonStepItem*> items = Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->IsGoal()) out.push_back(static_cast<int>(i));
        return out;
    }

    PeopleGoalController* goal = nullptr;
    engine::HorizontalLayoutGroup* layout = nullptr;
    std::vector<Person*> people;
};

// With 10 people the shares 0.3, 0.6 and 0.9 ask for 3, 6 and 9 infections, which marks the items
// at 2, 5 and 8.
TEST_F(GoalBar, TenPeopleMarkTheStarCountsAndEachInfectionFillsOneItemAfterTheAnnouncement) {
    SpawnGoalBar();
    engine::SceneObject& root = LevelOf(10);
    // Hidden lies under the same root but below an inactive object, and the total stays at 10.
    engine::SceneObject& away = At("Away", {}, &root);
    away.SetActive(false);
    SpawnPerson("Hidden", {}, &away);
    AnnounceLevel(root, 0.3f, 0.6f, 0.9f);

    EXPECT_EQ(goal->Total(), 10);
    ASSERT_EQ(Items().size(), 10u);
    EXPECT_EQ(Goals(), (std::vector<int>{2, 5, 8}));

    std::vector<PersonStepItem*> items = Items();
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->stepItem->onActive.AddListener([i] { Log().Add("active " + std::to_string(i)); });
        items[i]->onGoalAchieved.AddListener([i] { Log().Add("goal achieved " + std::to_string(i)); });
    }
    // Activateds is read inside the event, so the expected "announced 1" also shows that the count
    // goes up before the announcement.
    goal->onPersonInfected.AddListener([this] { Log().Add("announced " + std::to_string(goal->Activateds())); });

    for (int i = 0; i < 3; ++i) people[static_cast<size_t>(i)]->Infect();
    EXPECT_EQ(goal->Activateds(), 3);
    // Each infection runs in the order count, announcement, item, goal if the item is one, and
    // last the static OnInfected. Of the first three items just the one at 2 is a goal.
    std::vector<std::string> expected = {"announced 1", "active 0",        "infected P0", "announced 2",
                                         "active 1",    "infected P1",     "announced 3", "active 2",
                                         "goal achieved 2", "infected P2"};
    EXPECT_EQ(Entries(), expected);
}

TEST_F(GoalBar, EachPersonCountsOnceAndOnlyTheFirstLevelIsUsed) {
    SpawnGoalBar();
    AnnounceLevel(LevelOf(4));
    // Raising the event directly, without Infect, shows that the controller counts by onBadSmell
    // and itself ignores a repeat from the same person.
    people[0]->onBadSmell.Invoke();
    people[0]->onBadSmell.Invoke();
    EXPECT_EQ(goal->Activateds(), 1);

    // LevelOf refills the list, so people[0] below belongs to the second level.
    AnnounceLevel(LevelOf(6));
    EXPECT_EQ(goal->Total(), 4);
    people[0]->Infect();
    EXPECT_EQ(goal->Activateds(), 1) << "people of a later level are not counted";
}

TEST_F(GoalBar, StarCountsOfZeroOrPastTheBarMarkNothing) {
    SpawnGoalBar();
    // For 4 people, 0.0 gives a count of 0 and 1.5 gives 6, neither of which has an item; 0.5
    // gives 2, the item at 1.
    AnnounceLevel(LevelOf(4), 0.0f, 0.5f, 1.5f);
    EXPECT_EQ(Goals(), std::vector<int>{1});
}

TEST_F(GoalBar, ALevelWithoutStarSharesHasNoGoals) {
    SpawnGoalBar();
    PlainLevel level(&LevelOf(3));
    Brindle::LevelCreator::OnLevelCreated.Raise(nullptr, &level);
    EXPECT_EQ(goal->Total(), 3);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_TRUE(Goals().empty());
}

TEST_F(GoalBar, ALevelWithoutPeopleLeavesAnEmptyBar) {
    SpawnGoalBar();
    goal->onPersonInfected.AddListener([] { Log().Add("announced"); });
    AnnounceLevel(LevelOf(0));
    EXPECT_EQ(goal->Total(), 0);
    EXPECT_TRUE(Items().empty());
    // This person stands outside the announced root, so the controller does not listen to them.
    SpawnPerson("Passer-by", {}).Infect();
    EXPECT_EQ(goal->Activateds(), 0);
    EXPECT_FALSE(Log().Contains("announced"));
}

TEST_F(GoalBar, FifteenPeopleOrMoreCompactTheLayout) {
    struct Case {
        int people;
        bool compact;
    };
    // Controllers of earlier passes still hear the next announcement but have already taken their
    // level, while goal and layout point to the newest ones.
    for (Case c : {Case{14, false}, Case{15, true}, Case{20, true}}) {
        SCOPED_TRACE(c.people);
        SpawnGoalBar();
        AnnounceLevel(LevelOf(c.people));
        EXPECT_EQ(layout->childControlWidth, c.compact);
        EXPECT_EQ(layout->childControlHeight, c.compact);
        EXPECT_TRUE(layout->childForceExpandWidth);
        EXPECT_EQ(layout->childScaleWidth, c.compact);
        EXPECT_EQ(layout->childScaleHeight, c.compact);
        EXPECT_EQ(layout->spacing, c.compact ? 0.0f : 12.0f);
        const engine::RectOffset scenePadding{4, 4, 2, 2};
        EXPECT_EQ(layout->padding, c.compact ? engine::RectOffset() : scenePadding);
    }
}

}  // namespace
