// What the player sees in the Game scene with the shipped levels: the interface never covers
// what matters in the level, cones read as danger and zones as goals, zones answer the player
// standing in them, and a guard warns before it catches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/services/SoundMananger.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/ForceLevelResult.h"
#include "game/people/FartAreaView.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "game/people/Watcher.h"
#include "game/player/DinamicArcMesh.h"
#include "game/player/FartBar.h"
#include "game/player/FartRangeController.h"
#include "game/player/Food.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
using namespace Brindle::Puffgrove;

namespace {

// Every element of the interface shown while playing.
constexpr const char* kInterface[] = {"/Canvas/Bands", "/Canvas/Hud", "/Canvas/PlayingWindow"};

// The shared width and height come out negative when the rectangles are apart, so one comparison
// serves both cases. Spans 0 to 100 and 99.5 to 200 share 0.5, which still counts as clear; spans
// 0 to 100 and 90 to 200 share 10 and count as covering if the other axis also shares more than 1.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 1 && h > 1;  // touching edges is not covering
}

// The part of r inside to. Width and height are clamped at zero, so rectangles that miss each
// other give an empty result instead of a negative size. A span starting at -20 and 50 wide,
// clipped to 0..1080, starts at 0 and is 30 wide.
engine::Rect Clip(const engine::Rect& r, const engine::Rect& to) {
    float x = std::max(r.x, to.x), y = std::max(r.y, to.y);
    return {x, y, std::max(0.0f, std::min(r.XMax(), to.XMax()) - x), std::max(0.0f, std::min(r.YMax(), to.YMax()) - y)};
}

// The screen rectangle of a world box, the part in front of the camera.
engine::Rect OnScreen(const engine::Camera& camera, const engine::Bounds& box) {
    // The limits start inside out, so the first corner in front of the camera replaces all four of
    // them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool any = false;
    // The three low bits of i pick the sign on each axis, which visits all eight corners: i = 5 is
    // binary 101 and gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 e = box.extents;
        engine::Vec3 corner = box.center + engine::Vec3{i & 1 ? e.x : -e.x, i & 2 ? e.y : -e.y, i & 4 ? e.z : -e.z};
        engine::Vec3 s = camera.WorldToScreenPoint(corner);
        // A corner at or behind the camera plane has no usable screen position and would stretch
        // the rectangle wrongly. A box that straddles the plane is therefore measured by its front
        // corners alone.
        if (s.z <= 0) continue;
        any = true;
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    // With no corner in front, the limits still hold their starting values, so an empty rectangle
    // is returned instead. The caller skips it because its width is zero.
    return any ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
}

// Hue in degrees, 0 to 360.
float Hue(engine::Color c) {
    float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    // A grey has no hue, and the division below would be by nearly zero. It gets 0, the same value
    // as pure red.
    if (max - min < 1e-4f) return 0;
    // The strongest channel picks the third of the colour circle and the other two place the hue
    // within it, in units of 60 degrees. For (1, 0.8, 0) red is strongest, so h is 0.8 and the hue
    // is 48.
    float h = max == c.r ? (c.g - c.b) / (max - min) : max == c.g ? 2 + (c.b - c.r) / (max - min) : 4 + (c.r - c.g) / (max - min);
    // The red case can be negative, and fmod keeps the sign, so a full turn is added first: (1, 0,
    // 0.5) gives -0.5, then -30, then 330.
    return std::fmod(h * 60 + 360, 360);
}

class GameLooks : public GameContent {
protected:
    // The root of the level now built, so a level has to be loaded first. It throws because a
    // gtest ASSERT can't be used in a function that returns a value.
    engine::SceneObject& LevelRoot() {
        Brindle::ILevel* level = Get<Brindle::LevelCreator>("/LevelCreator").Level();
        if (!level) throw std::runtime_error("no level was built");
        return *level->LevelGameObject();
    }
    // Leaves the ready window by whichever way it offers: choosing a skin when the pick panel is
    // up, otherwise the plain tap. A failed ASSERT here returns from this helper and not from the
    // test that called it.
    void StartLevel() {
        if (Shown("/Canvas/ReadyWindow/PickPanel")) Tap("/Canvas/ReadyWindow/PickPanel/Skins/Classic");
        else Tap("/Canvas/ReadyWindow/TapToStart");
        ASSERT_EQ(State(), Brindle::GameState::PLAYING);
    }

    // The name is used in failure messages; the box is in world space and still has to be
    // projected.
    struct Thing {
        std::string name;
        engine::Bounds box;
    };
    // People (guards among them), food and the world's labels, with the box each is drawn in.
    std::vector<Thing> ThingsThatMatter() {
        std::vector<Thing> things;
        // Merges the bounds of all renderers below an object into one box. The first one is
        // copied, not merged, so the default box never stretches the result. An object without
        // renderers adds nothing.
        auto drawn = [&](engine::SceneObject& o) {
            engine::Bounds box;
            bool any = false;
            for (auto* r : o.GetComponentsInChildren<engine::MeshRenderer>()) {
                if (!any) box = r->WorldBounds();
                else box.Encapsulate(r->WorldBounds());
                any = true;
            }
            if (any) things.push_back({o.Name(), box});
        };
        engine::SceneObject& root = LevelRoot();
        for (auto* p : root.GetComponentsInChildren<Person>()) drawn(p->Object());
        // A guard that is also a Person was added by the loop above, so it is left out here to
        // avoid a second entry.
        for (auto* w : root.GetComponentsInChildren<Watcher>())
            if (!w->GetComponent<Person>()) drawn(w->Object());
        for (auto* f : root.GetComponentsInChildren<Food>()) drawn(f->Object());
        for (auto* label : root.GetComponentsInChildren<engine::TextMesh>()) {
            const engine::Transform& t = label->GetTransform();
            // A label's size is estimated from its font settings instead of being read from a
            // mesh. With characterSize 1, fontSize 20 and scale 1 the height is 2, and at 0.6 of
            // the height per character five letters come to a width of 6.
            float h = label->characterSize * label->fontSize / 10.0f * t.LossyScale().y;
            float w = 0.6f * h * static_cast<float>(label->text.size());
            // The width is given for both x and z, so the estimate doesn't depend on which way the
            // label faces around the vertical axis.
            things.push_back({"label \"" + label->text + "\"", engine::Bounds(t.Position(), {w, h, w})});
        }
        return things;
    }
};

TEST_F(GameLooks, NothingThatMattersIsUnderTheInterfaceAtTheStartOfAnyLevel) {
    // Every template of every recipe, one at a time (a recipe picks among its templates at random).
    for (auto* recipe : engine::Resources::LoadAll<FartLevelRecipe>("Levels")) {
        // This has to be a copy: the loop overwrites recipe->levelPrefabs while walking the
        // templates, and the full list is put back from it afterwards.
        const std::vector<engine::Prefab*> templates = recipe->levelPrefabs;
        for (engine::Prefab* level : templates) {
            // With a single template left, the random pick can give nothing else, so each template
            // is certain to be looked at.
            recipe->levelPrefabs = {level};
            LoadGameAt(recipe->minLevel);
            StartLevel();
            Seconds(0.5);
            const engine::Camera& camera = *engine::Camera::Main();
            const engine::Rect view = camera.View().PixelRect();
            // Rectangles are collected after play has started, and graphics that are inactive or
            // disabled are left out since they cover nothing.
            std::vector<std::pair<std::string, engine::Rect>> interface;
            for (const char* path : kInterface)
                for (auto* g : At(path).GetComponentsInChildren<engine::Graphic>())
                    if (g->IsActiveAndEnabled() && g->GetRectTransform())
                        interface.push_back({g->Object().Name(), g->GetRectTransform()->ScreenRect()});
            // The goal bar's people stay inside its panel: a row too long runs under the coins.
            const engine::Rect panel = At("/Canvas/Hud/Goal").GetComponent<engine::RectTransform>()->ScreenRect();
            for (auto* item : At("/Canvas/Hud/Goal/Row").GetComponentsInChildren<engine::RectTransform>())
                if (item->Object().ActiveInHierarchy()) {
                    const engine::Rect r = item->ScreenRect();
                    // One pixel of slack on either side absorbs rounding. In a panel from 100 to
                    // 500, an item ending at 500.8 passes and one ending at 502 fails.
                    EXPECT_TRUE(r.x >= panel.x - 1 && r.XMax() <= panel.XMax() + 1)
                        << "level " << recipe->minLevel << ": goal item " << item->Object().Name()
                        << " sticks out of the goal panel";
                }
            // Counts the things actually in view. Without it, a camera pointing away from the
            // level would skip every overlap check and the test would pass.
            int seen = 0;
            for (const Thing& thing : ThingsThatMatter()) {
                // What the camera draws of it: the world is drawn only inside the view.
                engine::Rect drawn = Clip(OnScreen(camera, thing.box), view);
                if (drawn.width <= 0 || drawn.height <= 0) continue;
                ++seen;
                for (const auto& [name, rect] : interface)
                    EXPECT_FALSE(Overlap(drawn, rect)) << "level " << recipe->minLevel << ": " << name << " covers "
                                                       << thing.name;
            }
            EXPECT_GT(seen, 0) << "level " << recipe->minLevel << " shows nothing of its level";
        }
        // The recipe is a loaded asset that outlives this loop, so later loads must find its full
        // list of templates again.
        recipe->levelPrefabs = templates;
    }
}

// Compares each cone material with each zone material by hue alone, so a difference in brightness
// or alpha can't make up for similar colours.
TEST_F(GameLooks, ConesReadAsDangerAndZonesAsGoalsInEveryState) {
    auto& assets = engine::AssetDatabase::Instance();
    const char* cones[] = {"materials/Cone", "materials/ConeAlert"};
    const char* zones[] = {"materials/AreaZone", "materials/AreaEdge", "materials/AreaZoneInside", "materials/AreaZoneReady",
                           "materials/AreaZoneDone"};
    for (const char* cone : cones) {
        engine::Color c = assets.Load<engine::Material>(cone).BaseColor();
        for (const char* zone : zones) {
            engine::Color z = assets.Load<engine::Material>(zone).BaseColor();
            float apart = std::fabs(Hue(c) - Hue(z));
            // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 as
            // numbers but are only 20 degrees apart, which fails the limit of 30.
            apart = std::min(apart, 360 - apart);
            EXPECT_GE(apart, 30.0f) << cone << " and " << zone << " are too alike in hue";
        }
    }
    // The warning stands out from the calm cone it replaces.
    engine::Color calm = assets.Load<engine::Material>("materials/Cone").BaseColor();
    engine::Color alert = assets.Load<engine::Material>("materials/ConeAlert").BaseColor();
    // Alpha is what is compared here: a calm cone at 0.3 needs a warning cone at about 0.5 or
    // more.
    EXPECT_GE(alert.a - calm.a, 0.2f);
}

// Takes one zone through its looks in order: inside without gas, ready with gas, its loaded
// material once the player steps out, and done after a fart. Each step builds on the state left by
// the one before.
TEST_F(GameLooks, AZoneLightsUpWhileAFartWouldArmItAndChangesOnceFartedIn) {
    LoadGameAt(1);
    StartLevel();
    auto& view = Get<FartAreaView>("/People");
    FartDetectionArea* area = LevelRoot().GetComponentsInChildren<FartDetectionArea>().front();
    auto* zone = area->Object().GetComponentsInChildren<engine::MeshRenderer>().front();
    // Remembered before the player comes near, so that leaving the zone can be checked against the
    // material it started with.
    engine::Material* loaded = zone->GetMaterial();
    auto& zones = Get<engine::Text>("/Canvas/Hud/Zones");
    EXPECT_EQ(zones.GetText(), "1/1 zones left");

    engine::Vec3 middle = area->GetTransform().Position();
    PlacePlayer(middle.x, middle.z);
    Frame();
    EXPECT_EQ(view.LookOf(*area), FartAreaView::Look::Inside) << "no gas: a fart here would not start";
    EXPECT_EQ(zone->GetMaterial(), view.insideMaterial);

    // Two units of gas are enough to fart, which turns the same position from inside to ready
    // without any movement.
    Meal meal(2);
    ThePlayer().Eat(meal);
    Frame();
    EXPECT_EQ(zone->GetMaterial(), view.readyMaterial);

    // One step past the edge of its bounds a fart would not count: the zone goes dark again.
    engine::Vec3 edge = area->mainCollider->Bounds().Max();
    // Only x leaves the bounds, by 0.1, while z stays in the middle. The look must therefore
    // follow the bounds closely, with no generous margin.
    PlacePlayer(edge.x + 0.1f, middle.z);
    Frame();
    EXPECT_EQ(zone->GetMaterial(), loaded);

    PlacePlayer(middle.x, middle.z);
    Frame();
    // The button stays down while the zone is checked, and the finger is lifted at the end of the
    // test.
    Press("/Canvas/PlayingWindow/FartButton");
    Frame(3);
    EXPECT_EQ(zone->GetMaterial(), view.doneMaterial);
    EXPECT_EQ(zones.GetText(), "All zones stunk!");
    Lift();
}

// Puts the player in front of the guard and then behind it, and expects the alert mark and the
// cone's material to change together both times.
TEST_F(GameLooks, AGuardShowsItSeesThePlayerBeforeItCatches) {
    LoadGameAt(3);
    StartLevel();
    Watcher* guard = LevelRoot().GetComponentsInChildren<Watcher>().front();
    auto* cone = guard->dinamicArcMesh->GetComponent<engine::MeshRenderer>();
    engine::Material* calm = cone->GetMaterial();
    engine::SceneObject* found = nullptr;
    // The mark is looked up among the guard's direct children by its name, so renaming it or
    // nesting it deeper fails the ASSERT below.
    for (engine::Transform* c : guard->GetTransform().Children())
        if (c->Object().Name() == "Alert") found = &c->Object();
    ASSERT_NE(found, nullptr);
    engine::SceneObject& mark = *found;
    EXPECT_FALSE(mark.ActiveSelf());

    engine::Transform& eyes = *guard->arcFollowTransform;
    engine::Vec3 ahead = eyes.Position() + eyes.Forward() * 2.5f;
    PlacePlayer(ahead.x, ahead.z);
    Frame(3);
    EXPECT_TRUE(mark.ActiveSelf());
    EXPECT_NE(cone->GetMaterial(), calm);
    EXPECT_FALSE(ThePlayer().Fallen()) << "seen, not caught: the player is not farting";

    // The same 2.5 units, in the opposite direction: distance is unchanged, so it is the direction
    // of sight that calms the guard.
    engine::Vec3 behind = eyes.Position() - eyes.Forward() * 2.5f;
    PlacePlayer(behind.x, behind.z);
    Frame(3);
    EXPECT_FALSE(mark.ActiveSelf());
    EXPECT_EQ(cone->GetMaterial(), calm);
}

// Two units are needed before a fart can start, so the caption counts 2, then 1, then turns to
// HOLD. The frame after each meal lets the caption catch up.
TEST_F(GameLooks, TheFartButtonSaysHowMuchMoreToEat) {
    LoadGameAt(2);
    StartLevel();
    auto& caption = Get<engine::Text>("/Canvas/PlayingWindow/FartButton/Caption");
    Frame();
    EXPECT_EQ(caption.GetText(), "EAT 2 MORE");
    Meal one(1);
    ThePlayer().Eat(one);
    Frame();
    EXPECT_EQ(caption.GetText(), "EAT 1 MORE");
    ThePlayer().Eat(one);
    Frame();
    EXPECT_EQ(caption.GetText(), "HOLD");
}

// Let go early, the gas goes on draining; a burrito eaten then is kept, in the gauge and on
// the button, once the drain is over.
TEST_F(GameLooks, FoodEatenWhileTheGasStillDrainsStaysInTheGauge) {
    LoadGameAt(2);
    StartLevel();
    auto& gauge = Get<FartBar>("/Canvas/PlayingWindow/GasBar");
    auto& caption = Get<engine::Text>("/Canvas/PlayingWindow/FartButton/Caption");
    Meal three(3);
    ThePlayer().Eat(three);
    Press("/Canvas/PlayingWindow/FartButton");
    // Lifting after 0.3 seconds ends the fart with the drain still running. The two ASSERTs below
    // confirm that state, since without it the second meal would test nothing.
    Seconds(0.3);
    Lift();
    Frame();
    ASSERT_FALSE(ThePlayer().IsFarting());
    ASSERT_TRUE(ThePlayer().fartTween.IsActive()) << "the gas still drains";
    Meal two(2);
    ThePlayer().Eat(two);
    Seconds(3);
    EXPECT_FALSE(ThePlayer().fartTween.IsActive());
    // The first meal's three units are gone and exactly the second meal's two remain, so the end
    // of the drain must not overwrite what was eaten meanwhile.
    EXPECT_EQ(ThePlayer().CurrentGasCharge(), 2);
    // Two units fill 0.4 of the gauge, which is two parts in five.
    EXPECT_FLOAT_EQ(gauge.Value(), 0.4f);
    EXPECT_EQ(caption.GetText(), "HOLD");
    EXPECT_TRUE(ThePlayer().GetComponent<FartRangeController>()->dinamicArcMesh->Object().ActiveSelf())
        << "the range shows again";
}

// The first level's steps move on once the player can fart; a level's own hint stays up, and
// no other text is drawn over it.
TEST_F(GameLooks, TheHintPanelKeepsTheLevelsOwnHintWhilePlaying) {
    struct Case {
        int level;
        const char* shown;  // the start of the text shown once the player holds gas to fart
    };
    for (Case c : {Case{1, "Now stand in a yellow zone"}, Case{2, "Every yellow zone"}, Case{3, "Guards only catch you"},
                   Case{4, "A door opens"}, Case{13, "From here on"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LoadGameAt(c.level);
        StartLevel();
        // Enough gas to fart, which moves the first level past its eating step before the text is
        // read.
        Meal two(2);
        ThePlayer().Eat(two);
        Frame();
        ASSERT_TRUE(Shown("/Canvas/PlayingWindow/Hint"));
        std::vector<std::string> texts;
        for (const char* name : {"Text", "Then"}) {
            const std::string path = std::string("/Canvas/PlayingWindow/Hint/") + name;
            if (Shown(path)) texts.push_back(Get<engine::Text>(path).GetText());
        }
        // An ASSERT, because the next line reads texts[0] and the list could be empty.
        ASSERT_EQ(texts.size(), 1u) << "one text at a time";
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with c.shown.
        EXPECT_EQ(texts[0].rfind(c.shown, 0), 0u) << texts[0];
        auto shown = At("/Canvas/PlayingWindow").GetComponentsInChildren<engine::Text>(false);
        // Starting j at i + 1 checks each pair once and never compares a text with itself, which
        // would always overlap.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i]->GetComponent<engine::RectTransform>()->ScreenRect(),
                                     shown[j]->GetComponent<engine::RectTransform>()->ScreenRect()))
                    << "\"" << shown[i]->GetText() << "\" under \"" << shown[j]->GetText() << "\"";
    }
}

TEST_F(GameLooks, TheGameOverWindowGivesTheNumbers) {
    LoadGameAt(2);
    StartLevel();
    std::vector<Person*> people = LevelRoot().GetComponentsInChildren<Person>();
    people.front()->Infect();
    // Index 1 is taken as the recipe of level 2, which relies on LoadAll giving the recipes in
    // level order.
    float share = engine::Resources::LoadAll<FartLevelRecipe>("Levels")[1]->oneStars;
    // Rounded down: with 7 people and a share of 0.5, 3.5 becomes 3 needed.
    int needed = static_cast<int>(std::floor(static_cast<float>(people.size()) * share));
    ASSERT_TRUE(ForceLevelResult(false));
    Frame(2);
    EXPECT_EQ(Get<engine::Text>("/Canvas/GameOverWindow/Panel/Numbers").GetText(),
              "1 of " + std::to_string(people.size()) + " stunk, " + std::to_string(needed) + " needed");
}

}  // namespace

namespace {

TEST_F(GameLooks, MusicAndThePlacesAmbiencePlayUnderTheStoredMuteAndFadeAtTheEnd) {
    // Stored before the scene loads, so the sounds have to pick the mute up from the store on
    // their own.
    Store().SetInt("_MUTED_", 1);
    LoadGameAt(4);
    auto& sounds = Get<Brindle::SoundMananger>("/Feedback");
    // Finds a source by its sound's name, and throws on an unknown name because a reference can't
    // be empty.
    auto source = [&](const std::string& name) -> engine::AudioSource& {
        for (Brindle::Sound& s : sounds.sounds)
            if (s.name == name) return *s.source;
        throw std::runtime_error("no sound " + name);
    };
    // Muted sources still count as playing: the mute silences them without stopping them.
    EXPECT_TRUE(source("music").IsPlaying());
    EXPECT_TRUE(source("ambienceOffice").IsPlaying()) << "the office level hums like an office";
    EXPECT_FALSE(source("ambiencePark").IsPlaying());
    for (Brindle::Sound& s : sounds.sounds) EXPECT_TRUE(s.source->mute) << s.name << " ignores the stored mute";

    StartLevel();
    ASSERT_TRUE(ForceLevelResult(false));
    // Checked right after the result, while the fade is under way; one second later the music and
    // the ambience must both have stopped.
    EXPECT_TRUE(source("music").IsFading());
    Seconds(1.0);
    EXPECT_FALSE(source("music").IsPlaying());
    EXPECT_FALSE(source("ambienceOffice").IsPlaying());
}

}  // namespace
