/*
 * Loads a small interface and follows numbers from the store and the managers into its texts. The
 * views first read their values when the scene starts, so stored values have to be written before
 * Load. After that the change events pass new numbers to UpdateText, which also bumps the view's
 * scale through the tween system. Score text changes at once, currency text only after a delay,
 * and the tests step frames to check both the timing and the return to the rest scale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Vector.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "framework/services/CurrencyManager.h"
#include "framework/services/ScoreManager.h"
#include "framework/views/BestScoreDisplayView.h"
#include "framework/views/CurrencyDisplayView.h"
#include "framework/views/LevelDisplayerView.h"
#include "framework/views/ScoreDisplayView.h"
#include "tests/framework/views/ViewsFixture.h"

using namespace Brindle;
using engine::Vec3;

namespace {

// The score and currency views bound to the managers' change events as the game's interface
// binds them, the best score and the level label beside them.
const char* kScene = R"({"objects": [
  {"name": "Score", "components": [
    {"type": "ScoreManager", "onChange": [{"target": "/Hud/Score", "call": "ScoreDisplayView.UpdateText"}]},
    {"type": "CurrencyManager", "onChangeCurrency": [{"target": "/Hud/Currency", "call": "CurrencyDisplayView.UpdateText"}]}]},
  {"name": "Hud", "children": [
    {"name": "Score", "components": [{"type": "ScoreDisplayView", "textScore": "/Hud/Score/Value",
      "multiplerScoreText": "/Hud/Score/Multiplier", "totalScoreText": "/Hud/Score/Total"}],
     "children": [
      {"name": "Value", "components": [{"type": "Text"}]},
      {"name": "Multiplier", "components": [{"type": "Text"}]},
      {"name": "Total", "components": [{"type": "Text"}]}]},
    {"name": "Best", "components": [{"type": "BestScoreDisplayView", "textScore": "/Hud/Best/Value"}],
     "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
    {"name": "Currency", "components": [{"type": "CurrencyDisplayView", "textCurrency": "/Hud/Currency/Value",
      "animationTime": 0.2}],
     "children": [{"name": "Value", "components": [{"type": "Text"}]}]},
    {"name": "Level", "components": [{"type": "Text"}, {"type": "LevelDisplayerView", "textRenderer": "/Hud/Level"}]}]}]})";

// Width and depth are kept apart because a bump moves x and y but must leave z alone.
struct Swing {
    float width = 0;  // largest |x - rest.x| seen
    float depth = 0;  // largest |z - rest.z| seen
};

class NumberViews : public views_test::ViewsFixture {
protected:
    void Load() {
        LoadText(kScene);
        Frame();
    }
    ScoreManager& Scores() { return Get<ScoreManager>("/Score"); }
    CurrencyManager& Currency() { return Get<CurrencyManager>("/Score"); }
    engine::Transform& ViewTransform(const std::string& path) { return Object(path).GetTransform(); }
    // How far the scale strays from `rest` over the next `frames` frames.
    Swing Watch(engine::Transform& t, Vec3 rest, int frames) {
        // The largest distance is kept because a swing passes back through the rest scale, where a
        // single reading would show no movement.
        Swing s;
        for (int i = 0; i < frames; ++i) {
            Frame();
            s.width = std::max(s.width, std::abs(t.LocalScale().x - rest.x));
            s.depth = std::max(s.depth, std::abs(t.LocalScale().z - rest.z));
        }
        return s;
    }
};

}  // namespace

TEST_F(NumberViews, ShowStoredValuesOnceAndThenWhatTheChangeEventsCarry) {
    Store().SetInt("BEST", 77);
    Store().SetInt("_CURRENCY_", 5);
    Store().SetInt("LEVEL", 3);
    Load();
    EXPECT_EQ(TextAt("/Hud/Score/Value"), "0");
    EXPECT_EQ(TextAt("/Hud/Score/Multiplier"), "1x");
    EXPECT_EQ(TextAt("/Hud/Score/Total"), "0");
    EXPECT_EQ(TextAt("/Hud/Best/Value"), "77");
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "5");
    EXPECT_EQ(TextAt("/Hud/Level"), "Level 3");

    // The change event reaches only UpdateText, which writes the score. The multiplier and total
    // texts therefore keep their values from loading, although 40 * 3 would now make 120.
    Scores().SetMultipler(3);
    Scores().Add(40);
    EXPECT_EQ(TextAt("/Hud/Score/Value"), "40");
    EXPECT_EQ(TextAt("/Hud/Score/Multiplier"), "1x") << "an update leaves the multiplier text alone";
    EXPECT_EQ(TextAt("/Hud/Score/Total"), "0");

    // 5 stored and 25 added make 30. The text still shows 5 after 0.4 s and has changed by 0.6 s.
    Currency().Add(25);
    Seconds(0.4);
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "5") << "the new total waits for its bump";
    Seconds(0.2);
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "30");

    // Later reads of the store do not reach the views: they only show what they are given.
    Store().SetInt("BEST", 500);
    Frame(3);
    EXPECT_EQ(TextAt("/Hud/Best/Value"), "77");
    Get<BestScoreDisplayView>("/Hud/Best").UpdateText(500);
    EXPECT_EQ(TextAt("/Hud/Best/Value"), "500");
}

TEST_F(NumberViews, ScoreViewRereadsMultiplierAndTotalWhenEnabledAgain) {
    Load();
    Scores().SetMultipler(3);
    Scores().Add(40);
    // Switching the object off and on makes the view read all three numbers afresh: 40, 3 and
    // their product 120.
    Object("/Hud/Score").SetActive(false);
    Object("/Hud/Score").SetActive(true);
    EXPECT_EQ(TextAt("/Hud/Score/Value"), "40");
    EXPECT_EQ(TextAt("/Hud/Score/Multiplier"), "3x");
    EXPECT_EQ(TextAt("/Hud/Score/Total"), "120");
}

TEST_F(NumberViews, ScoreViewWithoutOptionalTextsShowsOnlyTheScore) {
    Load();
    auto& view = Get<ScoreDisplayView>("/Hud/Score");
    // Without these two texts both the update and the enabling must skip them. The text objects
    // stay in the scene, so their old "1x" and "0" show that nothing was written to them.
    view.multiplerScoreText = nullptr;
    view.totalScoreText = nullptr;
    Scores().Add(7);
    view.Object().SetActive(false);
    view.Object().SetActive(true);
    EXPECT_EQ(TextAt("/Hud/Score/Value"), "7");
    EXPECT_EQ(TextAt("/Hud/Score/Multiplier"), "1x");
    EXPECT_EQ(TextAt("/Hud/Score/Total"), "0");
}

TEST_F(NumberViews, BumpSwingsWidthAndHeightAndSettlesBackOnItsRestScale) {
    Load();
    engine::Transform& score = ViewTransform("/Hud/Score");
    // A rest scale other than 1 shows that the bump goes back to the scale it found and not to a
    // fixed one. It is set before Add, which starts the bump.
    score.SetLocalScale({2, 2, 2});
    Scores().Add(1);
    Swing swing = Watch(score, {2, 2, 2}, 6);
    EXPECT_GT(swing.width, 0.02f) << "the view is bumping";
    EXPECT_EQ(swing.depth, 0) << "depth never swings";
    EXPECT_EQ(score.LocalScale().x, score.LocalScale().y);
    Seconds(0.25);
    EXPECT_EQ(score.LocalScale(), (Vec3{2, 2, 2}));
    // A finished bump must also leave the tween system, not just stop moving.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NumberViews, TwoUpdatesInOneFrameCompleteTheFirstBumpAndPlayOnlyTheSecond) {
    Load();
    engine::Transform& score = ViewTransform("/Hud/Score");
    Scores().Add(1);
    // Two frames bring the first bump into mid-swing. The next Add completes it, which puts the
    // scale back to 1, and the last Add completes the second before a frame has run, leaving one
    // active. Without that completion a new bump could take a mid-swing scale for its rest, and
    // the view would not return to 1.
    Frame(2);
    Scores().Add(1);
    Scores().Add(1);
    EXPECT_EQ(score.LocalScale(), (Vec3{1, 1, 1})) << "the bump under way jumped to its end";
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    EXPECT_EQ(TextAt("/Hud/Score/Value"), "3");
    EXPECT_GT(Watch(score, {1, 1, 1}, 6).width, 0.02f);
    Seconds(0.25);
    EXPECT_EQ(score.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(NumberViews, CurrencyUpdateCompletesAPendingOneAndShowsTheNewTotalAfterTheDelay) {
    Load();
    Currency().Add(10);
    Seconds(0.2);
    // The first total is still waiting at this point. Completing it writes its 10 at once, and the
    // new total of 15 then waits out a full delay of its own.
    Currency().Add(5);
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "10") << "the first total shows as its bump is cut short";
    engine::Transform& view = ViewTransform("/Hud/Currency");
    // A width of exactly 0 also shows that the bump cut short left no trace in the scale.
    EXPECT_EQ(Watch(view, {1, 1, 1}, 24).width, 0) << "nothing moves during the delay";
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "10");
    // This takes the second update past its delay, so the text changes and the swing begins, which
    // the next Watch sees.
    Seconds(0.15);
    EXPECT_EQ(TextAt("/Hud/Currency/Value"), "15");
    EXPECT_GT(Watch(view, {1, 1, 1}, 6).width, 0.02f);
    Seconds(0.3);
    EXPECT_EQ(ViewTransform("/Hud/Currency").LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(NumberViews, LevelLabelPrefixesTheStoredLevel) {
    Load();
    struct Case { int stored; bool present; const char* expected; };
    // The case without a stored level has to come first, since the later ones write the key. A
    // missing level reads as 1, but a stored 0 is shown as 0.
    constexpr Case kCases[] = {{0, false, "Level 1"}, {12, true, "Level 12"}, {0, true, "Level 0"}};
    for (auto c : kCases) {
        if (c.present) Store().SetInt("LEVEL", c.stored);
        engine::Scene& scene = ActiveScene();
        // The batch lets textRenderer be assigned before the new view starts. The label is read
        // right after EndBatch with no frame in between, so the view has written it by then.
        scene.BeginBatch();
        engine::SceneObject& o = scene.CreateObject("Label");
        auto& text = o.AddComponent<engine::Text>();
        o.AddComponent<LevelDisplayerView>().textRenderer = &text;
        scene.EndBatch();
        EXPECT_EQ(text.GetText(), c.expected);
    }
}
