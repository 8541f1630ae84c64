/*
 * Checks that scene, prefab and asset JSON turns into live objects, and that bad input is refused
 * with an exact place and reason. A test writes its files under a temporary content root, loads
 * them through a Runtime or the asset database, then reads fields, the error text or the log that
 * Door's methods write to. SetUp points the content root at that folder, drops cached assets and
 * registers the types before a load. Lines and columns in errors count from 1, so editing a JSON
 * text moves the numbers expected beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneComponents.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Log;

namespace {

enum class Mood { CALM = 0, ANGRY = 1 };

class Door : public Behaviour {
public:
    float width = 1;
    int count = 0;
    Mood mood = Mood::CALM;
    std::string label;
    Vec3 offset;
    std::vector<int> steps;
    SceneObject* frame = nullptr;
    BindableEvent<> onOpen;
    // The raised int goes to a bound call that has no "args" of its own; with "args", the values
    // in the file are used instead.
    BindableEvent<int> onCount;
    void Open() { Log().Add("open " + Name()); }
    void Say(std::string what, int times) { Log().Add(Name() + " says " + what + " x" + std::to_string(times)); }
    void Count(int n) { Log().Add(Name() + " counts " + std::to_string(n)); }
    void Knock() { Log().Add(Name() + " knocks"); }
    void Knock(int times) { Log().Add(Name() + " knocks x" + std::to_string(times)); }
    void Greet(SceneObject* who) { Log().Add(Name() + " greets " + (who ? who->Name() : "nobody")); }
};

// Numbers that mean something only within bounds.
class Gauge : public Behaviour {
public:
    float speed = 1;
    float share = 0.5f;
    int count = 1;
    std::vector<int> levels;
};

// Loaded by path from an asset file rather than placed in a scene. A recipe with a level pulls in
// a prefab too.
class Recipe : public Asset {
public:
    int minLevel = 0;
    Prefab* level = nullptr;
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().Clear();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests within one process reuse the name, so TearDown has to remove the tree between
        // them.
        root_ = std::filesystem::temp_directory_path() / ("puffgrove-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        ContentPaths::SetRoot(root_.string());
        // A content tree of its own: nothing loaded from another test's may answer.
        engine::AssetDatabase::Instance().Relaunch();
        EnumNames<Mood>::Set("Mood", {{"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY}});
        // Registration order shows in error texts: the unknown-field message lists the fields as
        // they stand here, and the unknown-method message names Knock twice, once per overload.
        // The casts are needed because &Door::Knock alone is ambiguous.
        ComponentRegistry::Instance()
            .Register<Door>("Door")
            .Field("width", &Door::width)
            .Field("count", &Door::count)
            .Field("mood", &Door::mood)
            .Field("label", &Door::label)
            .Field("offset", &Door::offset)
            .Field("steps", &Door::steps)
            .Field("frame", &Door::frame)
            .Field("onOpen", &Door::onOpen)
            .Field("onCount", &Door::onCount)
            .Method("Open", &Door::Open)
            .Method("Say", &Door::Say)
            .Method("Count", &Door::Count)
            .Method("Greet", &Door::Greet)
            .Method("Knock", static_cast<void (Door::*)()>(&Door::Knock))
            .Method("Knock", static_cast<void (Door::*)(int)>(&Door::Knock));
        // AtLeast and Between include their bounds, while Above does not: speed 0 and share 1
        // load, count 0 fails. On a list the rule applies to the elements, so [1, 0, 3] fails at
        // the 0.
        ComponentRegistry::Instance()
            .Register<Gauge>("Gauge")
            .Field("speed", &Gauge::speed, AtLeast(0))
            .Field("share", &Gauge::share, Between(0, 1))
            .Field("count", &Gauge::count, Above(0))
            .Field("levels", &Gauge::levels, AtLeast(1));
        RegisterSceneComponents(ComponentRegistry::Instance());
        ComponentRegistry::Instance().Register<Recipe>("Recipe").Field("minLevel", &Recipe::minLevel).Field("level", &Recipe::level);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::string& rel, const std::string& text) {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // loader that runs next sees the whole text.
        std::ofstream(p) << text;
    }

    // The message of the ContentError that loading scene `name` raises, or "" if it loads.
    std::string LoadError(const std::string& name) {
        Runtime runtime(&clock_);
        runtime.SetSceneSource(SceneFile::LoadScene);
        try {
            runtime.LoadScene(name);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path root_;
    ManualClock clock_;
};

}  // namespace

TEST_F(ContentTest, FieldsAndBoundCallsComeFromTheFile) {
    Write("scenes/S.json", R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "components": [
        {"type": "Door", "width": 2.5, "count": 3, "mood": "ANGRY", "label": "hi", "offset": [0, 1, 0],
         "steps": [1, 2], "frame": "/B",
         "onOpen": [{"target": "/B", "call": "Door.Open"}, {"target": "/B", "call": "Door.Say", "args": ["boo", 2]}],
         "onCount": [{"target": "/B", "call": "Door.Count"}, {"target": "/B", "call": "Door.Greet", "args": ["/A"]}]}]},
      {"name": "B", "components": [{"type": "Door"}]}]})");
    Runtime runtime(&clock_);
    runtime.SetSceneSource(SceneFile::LoadScene);
    runtime.LoadScene("S");
    Door* a = runtime.ActiveScene().Find("/A")->GetComponent<Door>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->width, 2.5f);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->mood, Mood::ANGRY);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(a->frame, runtime.ActiveScene().Find("/B"));
    EXPECT_EQ(a->Object().GetTransform().Position(), Vec3(1, 2, 3));
    a->onOpen.Invoke();
    a->onCount.Invoke(7);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"open B", "B says boo x2", "B counts 7", "B greets A"}));
}

// Each case is a whole scene text and the start of the message it must raise. For a wrong field
// the place given is that of its value, even where the key is at fault: "widht" starts at column
// 49, but the error says 58, where the value 1 stands.
TEST_F(ContentTest, ErrorsNameFileLineColumnAndWhatWasExpected) {
    struct Case {
        std::string body;
        std::string expected;
    };
    // Builds lists within lists. nested(100, "1") stays under the limit of 128 and fails on its
    // type instead, while nested(100000, "") trips the limit. Five levels are already open around
    // the field, so level 129 is the 124th bracket, at column 69 + 123 = 192.
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
    };
    // Each link adds an object and its children list, so 40 links make a JSON depth of 83, under
    // 128, and the limit on children is what fails. The opening text takes 13 characters and each
    // link 27, which puts the 33rd object at column 13 + 32 * 27 + 1 = 878.
    auto childChain = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"name": "C", "children": [)";
        text += "{}";
        for (int i = 0; i < depth; ++i) text += "]}";
        return R"({"objects": [)" + text + "]}";
    };
    // The number cases fail at different stages: 1e400 already overflows in parsing, 1e39 parses
    // but is beyond float, and 3000000000 is above the int maximum. The keys with slashes resemble
    // JSON Pointer syntax, where ~1 stands for a slash, so they check that a key's text is not
    // mistaken for a path.
    const Case cases[] = {
        {R"({"objects": [
  {"name": "A", "components": [{"type": "Dor"}]}]})",
         "content/scenes/E.json:2:41: unknown component type \"Dor\""},
        {R"({"objects": [
  {"name": "A", "components": [{"type": "Door", "widht": 1}]}]})",
         "content/scenes/E.json:2:58: unknown field \"widht\" of Door; fields: width, count, mood, label, offset, steps, frame, onOpen, onCount"},
        {R"({"objects": [
  {"name": "A", "components": [{"type": "Door",
     "count": "three"}]}]})",
         "content/scenes/E.json:3:15: expected a whole number, found a string \"three\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "mood": "SAD"}]}]})",
         "content/scenes/E.json:1:68: expected one of \"CALM\" \"ANGRY\", found a string \"SAD\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "frame": "/Nowhere"}]}]})",
         "content/scenes/E.json:1:69: no object at path \"/Nowhere\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "/A", "call": "Door.Shut"}]}]}]})",
         "content/scenes/E.json:1:96: \"Door\" has no bindable method \"Shut\"; bindable: Open, Say, Count, Greet, Knock, Knock"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "onOpen": [{"target": "/A", "call": "Door.Say"}]}]}]})",
         "content/scenes/E.json:1:96: Door.Say takes 2 argument(s) that this event (0 argument(s)) cannot pass; give them with \"args\""},
        {R"({"objects": [{"name": "A", "colour": 3}]})",
         "content/scenes/E.json:1:38: unknown object key \"colour\"; expected name, tag, layer, active, position, rotation, scale, components, children, prefab"},
        {R"({"objects": [{"name": "A",, }]})", "content/scenes/E.json:1:27: not valid JSON"},
        {R"({"objects": [{"name": "A", "prefab": "prefabs/Missing"}]})",
         "content/scenes/E.json:1:38: prefab \"prefabs/Missing\" did not load: content/prefabs/Missing.json: cannot open the file"},
        // Hostile files: each once crashed the loader.
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": 1e400}]}]})",
         "content/scenes/E.json:1:69: not valid JSON: number overflow parsing '1e400'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "width": 1e39}]}]})",
         "content/scenes/E.json:1:69: expected a number within float range, found a number 1e+39"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "count": 3000000000}]}]})",
         "content/scenes/E.json:1:69: expected a whole number from -2147483648 to 2147483647, found a whole number 3000000000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "count": -1e30}]}]})",
         "content/scenes/E.json:1:69: expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": )" + nested(100, "1") + "}]}]}",
         "content/scenes/E.json:1:69: expected a string, found a list [...]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "label": )" + nested(100000, "") + "}]}]}",
         "content/scenes/E.json:1:192: nested deeper than 128 lists and objects"},
        {childChain(40), "content/scenes/E.json:1:878: objects nested deeper than 32 levels of children"},
        {childChain(5000), "content/scenes/E.json:1:"},
        {R"({"objects": [{"name": "A", "a/99999999999999999999999": 1}]})",
         "content/scenes/E.json:1:57: unknown object key \"a/99999999999999999999999\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Door", "/0/~1": 1}]}]})",
         "content/scenes/E.json:1:69: unknown field \"/0/~1\" of Door"},
    };
    for (const Case& c : cases) {
        Write("scenes/E.json", c.body);
        std::string message = LoadError("E");
        // Comparing only as many characters as expected holds lets a case leave out the tail of a
        // long message. The body is cut for the output because one of them runs past 200000
        // characters.
        EXPECT_EQ(message.substr(0, c.expected.size()), c.expected) << c.body.substr(0, 200);
    }
    EXPECT_EQ(LoadError("Absent"), "content/scenes/Absent.json: cannot open the file");
}

// Tells a value the rule refuses from one of the wrong type; both are reported at the value. The
// names speed, share and count are equally long, so their values start at column 59; the levels
// list opens at 60 and its second element sits at 64.
TEST_F(ContentTest, ValuesOutsideAFieldsRuleFailTheLoadAtTheirPlace) {
    struct Case {
        const char* fields;
        const char* expected;  // "" when the file loads
    };
    const Case cases[] = {
        // The bounds themselves hold.
        {R"("speed": 0, "share": 0, "count": 1, "levels": [1, 2])", ""},
        {R"("share": 1)", ""},
        {R"("speed": 1e30)", ""},
        {R"("speed": -0.5)", "content/scenes/R.json:2:59: expected a number of at least 0, found a number -0.5"},
        {R"("speed": -1e-30)", "content/scenes/R.json:2:59: expected a number of at least 0, found a number -1e-30"},
        {R"("share": 1.01)", "content/scenes/R.json:2:59: expected a number from 0 to 1, found a number 1.01"},
        {R"("share": -0.01)", "content/scenes/R.json:2:59: expected a number from 0 to 1, found a number -0.01"},
        {R"("count": 0)", "content/scenes/R.json:2:59: expected a whole number above 0, found a whole number 0"},
        {R"("count": -2)", "content/scenes/R.json:2:59: expected a whole number above 0, found a whole number -2"},
        // In a list, the element at fault is named.
        {R"("levels": [1, 0, 3])", "content/scenes/R.json:2:64: expected a whole number of at least 1, found a whole number 0"},
        // A value of the wrong kind is still told as such.
        {R"("speed": "fast")", "content/scenes/R.json:2:59: expected a number, found a string \"fast\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Write("scenes/R.json", std::string(R"({"objects": [
  {"name": "A", "components": [{"type": "Gauge", )") + c.fields + "}]}]}");
        EXPECT_EQ(LoadError("R"), c.expected);
    }
}

// The bad scene fails on its second component, after a valid first one, so the old scene must stay
// in place until the new one has loaded in full.
TEST_F(ContentTest, AFailedLoadRunsNothingAndKeepsTheOldScene) {
    Write("scenes/Good.json", R"({"objects": [{"name": "Kept", "components": [{"type": "Door"}]}]})");
    Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Door"}, {"type": "Nope"}]}]})");
    Runtime runtime(&clock_);
    runtime.SetSceneSource(SceneFile::LoadScene);
    runtime.LoadScene("Good");
    EXPECT_THROW(runtime.LoadScene("Bad"), ContentError);
    EXPECT_EQ(runtime.ActiveSceneName(), "Good");
    EXPECT_NE(runtime.ActiveScene().Find("/Kept"), nullptr);
}

// "Leaf" has no leading slash, so it is looked up from the object that holds it: in G1 it means
// /G1/Leaf. The name and position beside "prefab" replace those of the clone's root, which the
// prefab itself calls Gate.
TEST_F(ContentTest, PrefabsCloneWithInternalBindingsAndRelativePaths) {
    Write("prefabs/Gate.json", R"({"name": "Gate", "components": [
        {"type": "Door", "frame": "Leaf", "onOpen": [{"target": "Leaf", "call": "Door.Open"}]}],
      "children": [{"name": "Leaf", "components": [{"type": "Door"}]}]})");
    Write("scenes/P.json", R"({"objects": [
      {"name": "G1", "prefab": "prefabs/Gate", "position": [5, 0, 0]},
      {"name": "G2", "prefab": "prefabs/Gate"}]})");
    Runtime runtime(&clock_);
    runtime.SetSceneSource(SceneFile::LoadScene);
    runtime.LoadScene("P");
    SceneObject* g1 = runtime.ActiveScene().Find("/G1");
    SceneObject* g2 = runtime.ActiveScene().Find("/G2");
    ASSERT_TRUE(g1 && g2);
    EXPECT_EQ(g1->GetComponent<Door>()->frame, runtime.ActiveScene().Find("/G1/Leaf"));
    EXPECT_EQ(g1->GetTransform().Position(), Vec3(5, 0, 0));
    g2->GetComponent<Door>()->onOpen.Invoke();
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"open Leaf"}));
    EXPECT_EQ(Log().Count("open Leaf"), 1);
}

// A holds B as a child and B holds A, so loading must stop on coming back to a prefab it is still
// loading. The chain may stand anywhere in the message.
TEST_F(ContentTest, PrefabCycleIsReported) {
    Write("prefabs/A.json", R"({"name": "A", "children": [{"prefab": "prefabs/B"}]})");
    Write("prefabs/B.json", R"({"name": "B", "children": [{"prefab": "prefabs/A"}]})");
    Write("scenes/C.json", R"({"objects": [{"prefab": "prefabs/A"}]})");
    EXPECT_NE(LoadError("C").find("asset cycle: prefabs/A -> prefabs/B -> prefabs/A"), std::string::npos) << LoadError("C");
}

// The files are written as 10, 01, 03 and must come back as 1, 3, 10. File name order equals level
// order only because the numbers are padded: Level2 would sort after Level10.
TEST_F(ContentTest, LoadAllReadsAFolderInFileNameOrderOnce) {
    Write("prefabs/L.json", R"({"name": "L"})");
    Write("resources/Levels/Level10.json", R"({"type": "Recipe", "minLevel": 10, "level": "prefabs/L"})");
    Write("resources/Levels/Level01.json", R"({"type": "Recipe", "minLevel": 1})");
    Write("resources/Levels/Level03.json", R"({"type": "Recipe", "minLevel": 3})");
    // Resources paths start inside the resources folder; AssetDatabase paths, as in
    // "resources/Broken/X", start at the content root.
    auto recipes = Resources::LoadAll<Recipe>("Levels");
    ASSERT_EQ(recipes.size(), 3u);
    EXPECT_EQ(recipes[0]->minLevel, 1);
    EXPECT_EQ(recipes[1]->minLevel, 3);
    EXPECT_EQ(recipes[2]->minLevel, 10);
    EXPECT_EQ(recipes[2]->level->Root().Name(), "L");
    EXPECT_EQ(Resources::LoadAll<Recipe>("Levels")[0], recipes[0]);

}

// The bodies go to one path with no Relaunch between them, so a failed load must not be
// remembered: otherwise the second case would get the first one's message.
TEST_F(ContentTest, ABadAssetFileNamesItsPlaceAndWhatWasExpected) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Recipe", "minLevel": "one"})",
         "content/resources/Broken/X.json:1:32: expected a whole number, found a string \"one\""},
        {R"({"type": "Recipe", "minLevel": 1e400})",
         "content/resources/Broken/X.json:1:32: not valid JSON: number overflow parsing '1e400'"},
        {R"({"type": ["Recipe"]})",
         "content/resources/Broken/X.json:1:1: an asset file needs {\"type\": \"AssetType\", ...fields}"},
    };
    for (const Case& c : cases) {
        Write("resources/Broken/X.json", c.body);
        try {
            AssetDatabase::Instance().Load<Recipe>("resources/Broken/X");
            ADD_FAILURE() << c.body;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// "SceneObject" in a call stands for the target itself, so Snack and Crate can be bound although
// they have no components.
TEST_F(ContentTest, BoundCallsReachTheObjectItself) {
    Write("scenes/O.json", R"({"objects": [
      {"name": "Button", "components": [{"type": "Door",
         "onOpen": [{"target": "/Snack", "call": "SceneObject.SetActive", "args": [false]},
                    {"target": "/Crate", "call": "SceneObject.Destroy"}]}]},
      {"name": "Snack"}, {"name": "Crate"}]})");
    Runtime runtime(&clock_);
    runtime.SetSceneSource(SceneFile::LoadScene);
    runtime.LoadScene("O");
    Scene& scene = runtime.ActiveScene();
    SceneObject* snack = scene.Find("/Snack");
    SceneObject* crate = scene.Find("/Crate");
    scene.Find("/Button")->GetComponent<Door>()->onOpen.Invoke();
    EXPECT_FALSE(snack->ActiveSelf());
    EXPECT_TRUE(crate->IsDestroyed());
}

// onOpen passes nothing, so the bare call picks Knock() and "args": [3] picks Knock(int). On
// onCount the same bare call picks Knock(int), because the event supplies the 5.
TEST_F(ContentTest, OverloadsAreChosenByTheirArguments) {
    Write("scenes/K.json", R"({"objects": [{"name": "D", "components": [{"type": "Door",
        "onOpen": [{"target": "/D", "call": "Door.Knock"}, {"target": "/D", "call": "Door.Knock", "args": [3]}],
        "onCount": [{"target": "/D", "call": "Door.Knock"}]}]}]})");
    Runtime runtime(&clock_);
    runtime.SetSceneSource(SceneFile::LoadScene);
    runtime.LoadScene("K");
    Door* d = runtime.ActiveScene().Find("/D")->GetComponent<Door>();
    d->onOpen.Invoke();
    d->onCount.Invoke(5);
    EXPECT_EQ(Log().Entries(), (std::vector<std::string>{"D knocks", "D knocks x3", "D knocks x5"}));
}

// The files change on disk, yet minLevel stays 1 until Relaunch. The prefab's new name M must show
// as well, so Relaunch has to drop prefabs along with the recipes that point at them.
TEST_F(ContentTest, ARelaunchReadsAssetsAndPrefabsAgain) {
    Write("prefabs/L.json", R"({"name": "L"})");
    Write("resources/Levels/Level01.json", R"({"type": "Recipe", "minLevel": 1, "level": "prefabs/L"})");
    EXPECT_EQ(Resources::Load<Recipe>("Levels/Level01").minLevel, 1);
    Write("prefabs/L.json", R"({"name": "M"})");
    Write("resources/Levels/Level01.json", R"({"type": "Recipe", "minLevel": 2, "level": "prefabs/L"})");
    EXPECT_EQ(Resources::Load<Recipe>("Levels/Level01").minLevel, 1) << "loaded once per launch";

    AssetDatabase::Instance().Relaunch();
    const Recipe& again = Resources::Load<Recipe>("Levels/Level01");
    EXPECT_EQ(again.minLevel, 2) << "the next launch reads the file as it is now";
    ASSERT_NE(again.level, nullptr);
    EXPECT_EQ(again.level->Root().Name(), "M") << "and its prefabs too";
}
