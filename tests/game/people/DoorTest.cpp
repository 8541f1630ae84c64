/*
 * Tests doors that count the people infected in their area and open once a minimum is reached. The
 * tests lay out area boxes, doors bound to them and people, start a fart by moving the player,
 * infect people by hand and end the fart. The doors' listeners write openings and refusals to one
 * log, which is compared in order along with the doors' texts. Order counts: an infection from
 * before a fart has armed the area is not counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/people/Door.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "tests/game/people/GuardScene.h"

using namespace engine;
using Brindle::Puffgrove::Door;
using Brindle::Puffgrove::FartDetectionArea;
using Brindle::Puffgrove::Person;
using Brindle::Puffgrove::Player;
using guard_test::GuardScene;
using testing_support::Log;

namespace {

// A 10 x 10 area around the origin with its door, the player standing in it, and people.
class Doors : public ::testing::Test {
protected:
    FartDetectionArea& Area(const std::string& name, Vec3 center) {
        SceneObject& o = scene.Create(name);
        o.GetTransform().SetPosition(center);
        o.AddComponent<BoxCollider>().size = {10, 4, 10};
        auto& area = o.AddComponent<FartDetectionArea>();
        // Brings physics up to date with the position and size just set, without waiting for a
        // frame.
        Physics::SyncTransforms();
        return area;
    }
    Door& MakeDoor(const std::string& name, FartDetectionArea& area, int minToOpen) {
        SceneObject& label = scene.Create(name + " label");
        auto& text = label.AddComponent<TextMesh>();
        SceneObject& o = scene.Create(name);
        // The door is put together while its object is switched off, so its minimum, text, area
        // and listeners are all in place when the object goes active.
        o.SetActive(false);
        auto& door = o.AddComponent<Door>();
        door.minToOpen = minToOpen;
        door.textMesh = &text;
        door.fartArea = &area;
        // The name is copied into both listeners because the parameter no longer exists when they
        // run.
        door.onOpen.AddListener([name] { Log().Add(name + " open"); });
        door.onDontOpen.AddListener([name] { Log().Add(name + " gives up"); });
        o.SetActive(true);
        return door;
    }
    Person& PersonAt(Vec3 position) {
        SceneObject& o = scene.Create("Person");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<Person>();
    }
    std::vector<Person*> People(int n, Vec3 around = {}) {
        std::vector<Person*> out;
        // People stand one unit apart from x = -4 on: four of them get -4, -3, -2 and -1, all
        // inside the box, which reaches 5 units each way from its centre.
        for (int i = 0; i < n; ++i) out.push_back(&PersonAt(around + Vec3{-4.0f + static_cast<float>(i), 0, 2}));
        return out;
    }
    static const std::string& Text(const Door& door) { return door.textMesh->Text(); }

    // A fart started at `where` arms the areas there; ending it reports them once the player's
    // delayed stop notice arrives.
    void StartFart(Vec3 where) {
        player->GetTransform().SetPosition(where);
        player->StartFart();
        scene.Frame();
    }
    void EndFart() {
        player->StopFart();
        scene.RunSeconds(0.3);
    }

    // The player begins outside the areas used here, which reach no further than x = 35, so none
    // is armed before StartFart moves the player.
    void SetUp() override { player = &scene.MakePlayer({50, 0, 50}); }

    GuardScene scene;
    Player* player = nullptr;
};

}  // namespace

TEST_F(Doors, ShowTheirCountAndOpenOnceItReachesTheirMinimum) {
    FartDetectionArea& area = Area("Area", {});
    Door& door = MakeDoor("door", area, 3);
    EXPECT_EQ(Text(door), "0/3");
    auto people = People(4);
    StartFart({});

    // The third infection (i = 2) opens the door. The fourth leaves the text at 3/3, since an open
    // door counts no further.
    const char* kTexts[] = {"1/3", "2/3", "3/3", "3/3"};
    for (size_t i = 0; i < people.size(); ++i) {
        people[i]->Infect();
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(door), kTexts[i]);
        EXPECT_EQ(door.IsOpen(), i >= 2);
    }
    EndFart();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"door open"}));
}

TEST_F(Doors, GiveUpForGoodWhenTheFartInTheirAreaEndsShort) {
    FartDetectionArea& area = Area("Area", {});
    Door& door = MakeDoor("door", area, 3);
    auto people = People(3);
    StartFart({});
    people[0]->Infect();
    people[1]->Infect();
    EndFart();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"door gives up"}));

    // Particles still in flight infect one more inside the area: the door no longer counts.
    people[2]->Infect();
    // The area itself did count the third person, so the text staying at 2/3 is the door's doing:
    // once it has given up, reaching the minimum no longer opens it.
    ASSERT_EQ(area.InfectedPeople(), 3);
    EXPECT_EQ(Text(door), "2/3");
    EXPECT_FALSE(door.IsOpen());
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"door gives up"}));
}

TEST_F(Doors, WithNoMinimumOpenAtTheFirstCountedInfectionAndNeverGiveUp) {
    FartDetectionArea& area = Area("Area", {});
    Door& door = MakeDoor("door", area, 0);
    // No infections already satisfy a minimum of zero, yet the door stays shut while frames pass:
    // it takes a counted infection to open it.
    scene.RunFrames(3);
    EXPECT_FALSE(door.IsOpen());
    EXPECT_EQ(Text(door), "0/0");

    StartFart({});
    EndFart();
    EXPECT_TRUE(Log().Entries().empty());
    // This infection comes after the fart has ended and still counts, because the area stays
    // armed.
    PersonAt({1, 0, 1}).Infect();
    EXPECT_TRUE(door.IsOpen());
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"door open"}));
}

TEST_F(Doors, ListenOnlyToTheirOwnAreaAndDecideEachOnItsOwn) {
    FartDetectionArea& a = Area("A", {});
    FartDetectionArea& b = Area("B", {30, 0, 0});
    Door& low = MakeDoor("low", a, 2);
    Door& high = MakeDoor("high", a, 4);
    Door& other = MakeDoor("other", b, 1);

    // A fart in B, with people infected there, touches neither door of A.
    auto inB = People(2, {30, 0, 0});
    StartFart({30, 0, 0});
    inB[0]->Infect();
    EndFart();
    EXPECT_EQ(Text(low), "0/2");
    EXPECT_EQ(Text(high), "0/4");
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"other open"}));
    Log().Clear();

    auto inA = People(3);
    StartFart({});
    // Three infections reach the minimum of low but not the 4 that high needs. Low opens while
    // people are being infected and high gives up only when the fart ends, which fixes the order
    // in the log.
    for (Person* p : inA) p->Infect();
    EndFart();
    EXPECT_TRUE(low.IsOpen());
    EXPECT_FALSE(high.IsOpen());
    EXPECT_EQ(Text(high), "3/4");
    EXPECT_EQ(Text(other), "1/1");
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"low open", "high gives up"}));
}

TEST_F(Doors, AnAreaNeverFartedInKeepsItsDoorClosedAndCounting) {
    FartDetectionArea& area = Area("Area", {});
    Door& door = MakeDoor("door", area, 2);
    // Infections before the area is armed, and a fart elsewhere, count for nothing.
    PersonAt({0, 0, 0}).Infect();
    // This fart starts where no area lies. The door has then neither counted anyone nor been told
    // of a fart's end, so it neither opens nor gives up.
    StartFart({50, 0, 50});
    EndFart();
    EXPECT_EQ(Text(door), "0/2");
    EXPECT_FALSE(door.IsOpen());
    EXPECT_TRUE(Log().Entries().empty());
}
