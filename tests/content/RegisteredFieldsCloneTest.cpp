// Cloning copies exactly the registered fields: every component of every prefab and scene the
// game ships, cloned on its own, equals its original in every registered field, and every
// registered type clones into its own type with its enabled flag.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/Prefab.h"
#include "engine/scene/TypeInfo.h"
#include "tests/content/GameContentFixture.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

class RegisteredFieldsClone : public GameContent {
protected:
    // Clones every registered component of the tree and compares field by field; returns how
    // many components it checked.
    int ExpectTreeClones(const engine::SceneObject& o, const std::string& where) {
        int checked = 0;
        for (const auto& c : o.Components()) {
            const engine::TypeInfo* info = c->Info();
            if (!info || c->IsDestroyed()) continue;
            ++checked;
            std::string at = where + " " + o.Name() + " " + info->name;
            std::unique_ptr<engine::Component> copy = c->Clone();
            if (!copy) {
                ADD_FAILURE() << at << ": no clone";
                continue;
            }
            EXPECT_EQ(copy->Type(), c->Type()) << at;
            EXPECT_EQ(copy->Enabled(), c->Enabled()) << at;
            const void* original = info->self(*c);
            const void* clone = info->self(*copy);
            for (const engine::FieldInfo& f : info->fields) {
                if (!f.same) ADD_FAILURE() << info->name << "." << f.name << ": its value type has no ==";
                else EXPECT_TRUE(f.same(original, clone)) << at << "." << f.name;
            }
        }
        for (const engine::Transform* child : o.GetTransform().Children())
            checked += ExpectTreeClones(child->Object(), where);
        return checked;
    }
};

TEST_F(RegisteredFieldsClone, EveryShippedComponentClonesEqualInEveryRegisteredField) {
    auto& db = engine::AssetDatabase::Instance();
    int checked = 0;
    for (const std::string& path : engine::ContentPaths::AssetsUnder("prefabs"))
        checked += ExpectTreeClones(db.Load<engine::Prefab>(path).Root(), path);
    for (const std::string& path : engine::ContentPaths::AssetsUnder("scenes")) {
        // Also live: a clone of a running component still takes its current designer values.
        Runtime().LoadScene(fs::path(path).filename().string());
        Frame();
        for (engine::SceneObject* root : Scene().Roots()) checked += ExpectTreeClones(*root, path);
    }
    EXPECT_GT(checked, 0);
}

TEST_F(RegisteredFieldsClone, EveryRegisteredTypeClonesIntoItsOwnTypeKeepingTheEnabledFlag) {
    auto& registry = engine::ComponentRegistry::Instance();
    engine::Scene templates("Templates", true);
    for (const std::string& name : registry.Names(false)) {
        const engine::TypeInfo* info = registry.Find(name);
        for (bool enabled : {true, false}) {
            engine::Component& c = info->add(templates.CreateObject(name));
            c.SetEnabled(enabled);
            std::unique_ptr<engine::Component> copy = c.Clone();
            ASSERT_NE(copy, nullptr) << name;
            EXPECT_EQ(copy->Type(), info->id) << name;
            EXPECT_EQ(copy->Enabled(), enabled) << name;
        }
    }
}

}  // namespace
