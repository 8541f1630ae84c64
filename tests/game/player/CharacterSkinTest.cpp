/*
 * Checks how a character skin is identified, loaded from content, applied to a model and chosen
 * with a button. Skin assets live in a database shared by the whole process; a skin's name is the
 * last part of its path, and its identity is a hash of that name. Models and buttons are put
 * together inside a scene batch, so that their skin is set before the batch ends and the results
 * are read. Picks travel through a static event, which a listener has to leave before it dies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "framework/movement/AnimatorController.h"
#include "game/player/CharacterSkin.h"
#include "game/player/CharacterSkinData.h"
#include "game/player/PickCharacterButton.h"
#include "game/player/SkinComponents.h"
#include "tests/framework/levels/StoreFixture.h"
#include "tests/support/TestWorld.h"

using namespace Brindle::Puffgrove;
using engine::Color;
using testing_support::TestWorld;

namespace {

// Returns the skin stored at a path, adding an empty one on first use. The database is shared, so
// tests naming the same path get the same object, with whatever fields an earlier one set.
CharacterSkinData& SkinAt(const std::string& path) {
    auto& assets = engine::AssetDatabase::Instance();
    if (auto* found = dynamic_cast<CharacterSkinData*>(assets.Find(path))) return *found;
    return static_cast<CharacterSkinData&>(assets.Add(path, std::make_unique<CharacterSkinData>()));
}

}  // namespace

TEST(CharacterSkinData, IdentityIsAStableHashOfTheAssetName) {
    struct Case { const char* name; int id; };
    // Fixed numbers: they are what players have stored, so they may never change.
    constexpr Case kCases[] = {
        {"abc", 1099313834},     {"", 371857150},         {"a", 372029373},
        {"Classic", 370303702},  {"Classic2", 1661834812}, {"Pirate", 883142651},
        {"Crème", -1140350867},  {"星", 372037043},        {"😀", 1126268081},  // a surrogate pair
    };
    // The emoji is one character but two UTF-16 units and four UTF-8 bytes, so the table would
    // expose a hash that walks the text in the wrong units.
    for (auto c : kCases) EXPECT_EQ(CharacterSkinData::StringHash(c.name), c.id) << c.name;
    // The length of 5 is passed explicitly because a string made from the bare literal would
    // already end at the NUL, and the comparison would prove nothing.
    EXPECT_EQ(CharacterSkinData::StringHash(std::string("ab\0cd", 5)), CharacterSkinData::StringHash("ab"))
        << "the hash stops at a NUL";
}

TEST(CharacterSkinData, TheNameIsTheFileNameSoOnlyARenameChangesTheIdentity) {
    CharacterSkinData& skin = SkinAt("resources/Skins/abc");
    EXPECT_EQ(skin.Name(), "abc");
    EXPECT_EQ(skin.GetHashCode(), 1099313834);
    // The folder plays no part in the identity, so two skins with the same file name in different
    // folders cannot be told apart by it.
    EXPECT_EQ(SkinAt("resources/Other/abc").GetHashCode(), skin.GetHashCode()) << "same name, same identity";
    EXPECT_NE(SkinAt("resources/Skins/abd").GetHashCode(), skin.GetHashCode());
}

// Adds the skin types to the registry after the base fixture is ready, so that the "type" in a
// written file can be resolved to a class.
class CharacterSkinFiles : public testing_support::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        RegisterSkinComponents(engine::ComponentRegistry::Instance());
    }
};

TEST(CharacterSkinContent, TheGameSkinsLoadWithDistinctIdentities) {
    // This test does not use the fixture above, so it has to register the types itself.
    RegisterSkinComponents(engine::ComponentRegistry::Instance());
    auto skins = engine::Resources::LoadAll<CharacterSkinData>(CharacterSkinData::kFolder);
    // With fewer than two skins the check for distinct identities would pass without comparing
    // anything.
    ASSERT_GE(skins.size(), 2u);
    std::set<int> ids;
    for (CharacterSkinData* skin : skins) {
        EXPECT_NE(skin->GetHashCode(), 0) << skin->Name() << " would read as no skin chosen";
        ids.insert(skin->GetHashCode());
    }
    // A set drops duplicates, so two skins with the same hash would leave it smaller than the
    // list.
    EXPECT_EQ(ids.size(), skins.size());
}

TEST_F(CharacterSkinFiles, AMisspelledOrMistypedFieldIsReportedWithTheFile) {
    struct Case { const char* file; const char* text; const char* mentions; };
    constexpr Case kCases[] = {
        {"BadField", R"({"type": "CharacterSkinData", "partColours": {}})", "partColours"},
        {"BadColor", R"({"type": "CharacterSkinData", "partColors": {"Torso": 3}})", "colour"},
    };
    for (auto c : kCases) {
        // The file is written with its root folder and extension but loaded without them:
        // resources/Skins/BadField.json is asked for as Skins/BadField.
        WriteContent(std::string("resources/Skins/") + c.file + ".json", c.text);
        try {
            engine::Resources::Load<CharacterSkinData>(std::string("Skins/") + c.file);
            // Reached only if the load did not throw. It records the failure without leaving the
            // test, so the remaining case still runs.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const engine::ContentError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

namespace {

// A primitive-built model under one skin object: a torso, an arm with its hand, a head with its
// face and a hat, all sharing two materials.
struct Model {
    // Opens a batch and leaves it open, so that a test can still add components or set the skin's
    // data. Finish has to be called before the result is examined.
    explicit Model(TestWorld& world) {
        shirt->SetBaseColor({0, 1, 0, 1});
        skinTone->SetBaseColor({1, 0.8f, 0.6f, 1});
        engine::Scene& scene = world.GetScene();
        scene.BeginBatch();
        root = &world.Create("Skin");
        // A null material makes a plain grouping node without a renderer, as for the arm and the
        // head; their colours can only show on the meshes below them.
        auto part = [&](const char* name, engine::SceneObject& parent, engine::Material* material) -> engine::SceneObject& {
            engine::SceneObject& o = world.Create(name, &parent.GetTransform());
            if (material) o.AddComponent<engine::MeshRenderer>().SetMaterial(material);
            return o;
        };
        torso = &part("Torso", *root, shirt.get());
        engine::SceneObject& arm = part("ArmL", *root, nullptr);
        sleeve = &part("Mesh", arm, shirt.get());
        hand = &part("Hand", arm, skinTone.get());
        engine::SceneObject& head = part("Head", *root, nullptr);
        face = &part("Face", head, skinTone.get());
        hat = &part("Hat", head, shirt.get());
        skin = &root->AddComponent<CharacterSkin>();
    }
    void Finish(TestWorld& world) { world.GetScene().EndBatch(); }
    // Only for parts built with a material: the renderer and its material are used without a null
    // check.
    static Color ColorOf(engine::SceneObject* o) { return o->GetComponent<engine::MeshRenderer>()->GetMaterial()->BaseColor(); }

    std::shared_ptr<engine::Material> shirt = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> skinTone = std::make_shared<engine::Material>();
    engine::SceneObject *root, *torso, *sleeve, *hand, *face, *hat;
    CharacterSkin* skin;
};

}  // namespace

TEST(CharacterSkin, RecoloursItsPartsByTheNearestNamedPartAndHidesTheOnesItDoesNotWear) {
    TestWorld world;
    Model model(world);
    CharacterSkinData& data = SkinAt("resources/Skins/Punk");
    const Color black{0.1f, 0.1f, 0.1f, 1};
    const Color tan{0.9f, 0.7f, 0.5f, 1};
    // Searching upward by name, "Mesh" has no entry and finds "ArmL", "Hand" finds its own, and
    // "Face" passes "Head" and "Skin" without a match.
    data.partColors = {{"Torso", black}, {"ArmL", black}, {"Hand", tan}};
    data.hiddenParts = {"Hat"};
    model.skin->skinData = &data;
    model.Finish(world);

    EXPECT_EQ(Model::ColorOf(model.torso), black);
    EXPECT_EQ(Model::ColorOf(model.sleeve), black) << "a mesh inside the arm takes the arm's colour";
    EXPECT_EQ(Model::ColorOf(model.hand), tan) << "the hand's own entry is nearer than its arm's";
    EXPECT_EQ(Model::ColorOf(model.face), (Color{1, 0.8f, 0.6f, 1})) << "unnamed parts keep their material";
    EXPECT_FALSE(model.hat->ActiveSelf());
    EXPECT_EQ(model.shirt->BaseColor(), (Color{0, 1, 0, 1})) << "the shared material is never changed";
}

TEST(CharacterSkin, WithoutDataTheModelStaysAsBuiltAndTheAnimatorIsItsOwn) {
    TestWorld world;
    Model model(world);
    // Registered, the skin brings its animator; otherwise the model is given one.
    auto* brought = model.root->GetComponent<Brindle::AnimatorController>();
    auto& animator = brought ? *brought : model.root->AddComponent<Brindle::AnimatorController>();
    model.Finish(world);
    EXPECT_EQ(model.skin->SkinData(), nullptr);
    // The skin must find the controller on its own object whether it was brought along or added by
    // the test.
    EXPECT_EQ(model.skin->AnimatorController(), &animator);
    EXPECT_EQ(Model::ColorOf(model.torso), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(model.hat->ActiveSelf());
}

namespace {

// Listens for as long as it is in scope. The event is static and holds this object's address, so
// the destructor must take it out again.
struct PickLog {
    PickLog() { PickCharacterButton::OnPress.Add(this, &PickLog::Picked); }
    ~PickLog() { PickCharacterButton::OnPress.RemoveAll(this); }
    void Picked(PickCharacterButton* sender, CharacterSkinData* skin) { picks.push_back({sender, skin}); }
    std::vector<std::pair<PickCharacterButton*, CharacterSkinData*>> picks;
};

// The button is added before the picker, and the skin is assigned while the batch is still open,
// so the picker starts with both in place.
PickCharacterButton& PickButton(TestWorld& world, const char* name, CharacterSkinData* skin) {
    engine::Scene& scene = world.GetScene();
    scene.BeginBatch();
    engine::SceneObject& o = world.Create(name);
    o.AddComponent<engine::Button>();
    auto& pick = o.AddComponent<PickCharacterButton>();
    pick.skin = skin;
    scene.EndBatch();
    return pick;
}

}  // namespace

TEST(PickCharacterButton, EachClickAnnouncesTheButtonAndItsSkin) {
    TestWorld world;
    CharacterSkinData& pirate = SkinAt("resources/Skins/Pirate");
    // Both buttons carry the same skin, so only the sender can tell the two picks apart.
    PickCharacterButton& first = PickButton(world, "First", &pirate);
    PickCharacterButton& second = PickButton(world, "Second", &pirate);
    first.button->Click();  // nobody listens yet: nothing happens
    PickLog log;
    first.button->Click();
    second.button->Click();
    ASSERT_EQ(log.picks.size(), 2u);
    EXPECT_EQ(log.picks[0], std::make_pair(&first, &pirate));
    EXPECT_EQ(log.picks[1], std::make_pair(&second, &pirate));

    world.GetScene().Destroy(first);
    // Removing one picker must not disturb the other: the third pick comes from the second button.
    second.button->Click();
    EXPECT_EQ(log.picks.size(), 3u);
    EXPECT_EQ(first.button->onClick.ListenerCount(), 0u) << "a destroyed picker leaves its button";
}
