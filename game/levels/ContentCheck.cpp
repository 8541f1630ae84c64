/*
 * Checks the game's content in two passes and prints the problems line by line. The first pass
 * sends the files of each content folder through their loaders, then reads the raw JSON for field
 * values that load but spoil play. The second builds levels in a running Game scene and tests the
 * built objects: doors, food and ways from the spawn point. Both write to one Report, whose count
 * is the result. The file pass has to come first, because the level pass gives up silently when
 * the recipes fail to load.
 */
#include "game/levels/ContentCheck.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/PathFinder.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/JsonLocator.h"
#include "engine/content/Layers.h"
#include "engine/content/Prefab.h"
#include "engine/content/SceneFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelCreator.h"
#include "framework/levels/LevelRecipeBase.h"
#include "framework/levels/LevelService.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/FartLevelRecipe.h"
#include "game/levels/GeneratedLevelRecipe.h"
#include "game/levels/LevelProgressionService.h"
#include "game/people/Door.h"
#include "game/people/Vent.h"
#include "game/people/FartDetectionArea.h"
#include "game/people/Person.h"
#include "game/player/FartButton.h"
#include "game/player/Food.h"

namespace Brindle::Puffgrove {

using nlohmann::json;

// Pairs each content folder with the loader for its files. The list is built on the first call and
// shared afterwards. A loader gets the asset path and signals a bad file by throwing ContentError,
// which LoadAndCheckFiles turns into a report line.
const std::vector<ContentFolder>& ContentFolders() {
    static const std::vector<ContentFolder> folders = {
        {"prefabs", [](const std::string& p) { engine::AssetDatabase::Instance().Load<engine::Prefab>(p); }},
        {"materials", [](const std::string& p) { engine::AssetDatabase::Instance().Load<engine::Material>(p); }},
        {"animations", [](const std::string& p) { engine::AssetDatabase::Instance().Load(nullptr, p); }},
        {"resources", [](const std::string& p) { engine::AssetDatabase::Instance().Load(nullptr, p); }},
        {"scenes",
         [](const std::string& p) {
             // The scene is local, so whatever the file creates is dropped after the check.
             // LoadScene takes the name without its folder: "scenes/Game" becomes "Game".
             engine::Scene scene(p);
             engine::SceneFile::LoadScene(p.substr(std::string("scenes/").size()), scene);
         }},
    };
    return folders;
}

namespace {

constexpr int kPlayerLayer = 8;  // content/layers.json
// Generated levels checked as built, from the first one on.
constexpr int kGeneratedLevelsChecked = 12;

// Prints problems and counts them. At goes through Line, so a problem is counted once whichever of
// the two is used.
class Report {
public:
    explicit Report(std::ostream& out) : out_(out) {}
    void At(const std::string& file, const std::string& text, const std::string& pointer, const std::string& message) {
        // Turns the JSON pointer into a line and column of the text. The ContentError is built
        // only for its message, not thrown, so these problems read like the loaders' own.
        engine::TextPosition p = engine::LocateJsonPointer(text, pointer);
        Line(engine::ContentError(file, p.line, p.column, message).what());
    }
    void Line(const std::string& line) {
        out_ << line << "\n";
        ++count_;
    }
    int Count() const { return count_; }

private:
    std::ostream& out_;
    int count_ = 0;
};

// Asset paths ("prefabs/props/Tree") of the .json files under a content folder, sorted.

std::string ReadText(const std::string& assetPath) {
    std::ifstream in(engine::ContentPaths::File(assetPath));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns false and leaves value untouched when the key is missing or not a number, so callers
// must test the result before they use value.
bool Number(const json& o, const char* key, double& value) {
    if (!o.is_object() || !o.contains(key) || !o[key].is_number()) return false;
    value = o[key].get<double>();
    return true;
}

// The field checks of one component, by its type name.
void CheckComponent(Report& report, const std::string& file, const std::string& text, const json& c,
                    const std::string& pointer) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return;
    const std::string type = c["type"];
    double v = 0;
    // A missing field passes, since only a number that is written in the file can be judged here.
    auto positive = [&](const char* key, const char* what) {
        if (Number(c, key, v) && !(v > 0))
            report.At(file, text, pointer + "/" + key, type + "." + key + " must be above 0 (" + what + ")");
    };
    // Values below 0 fail the load (the registry's field rules); 0 is a value of its own that
    // breaks play here.
    if (type == "Watcher") {
        positive("range", "the guard would see nothing");
        positive("angleTarget", "the guard would catch nobody");
        positive("runSpeed", "the guard would never reach the player");
        // The player's layer is bit 8, worth 256: a mask of 255 is reported, a mask of 256 or 511
        // is not.
        if (Number(c, "layerMask", v) && (static_cast<uint32_t>(v) & (1u << kPlayerLayer)) == 0)
            report.At(file, text, pointer + "/layerMask",
                      "Watcher.layerMask misses the player's layer " + std::to_string(kPlayerLayer) +
                          ": the guard can never see the player");
    } else if (type == "WayPointMover") {
        positive("speed", "the patrol would never move");
    }
}

// Walks the objects of a scene or prefab file for component checks.
void CheckObjects(Report& report, const std::string& file, const std::string& text, const json& o,
                  const std::string& pointer) {
    if (!o.is_object()) return;
    if (o.contains("components") && o["components"].is_array())
        for (size_t i = 0; i < o["components"].size(); ++i)
            CheckComponent(report, file, text, o["components"][i], pointer + "/components/" + std::to_string(i));
    // Scene and prefab files nest objects under different keys, so both are followed. The pointer
    // grows with each level, for example "/objects/0/children/2".
    for (const char* list : {"children", "objects"})
        if (o.contains(list) && o[list].is_array())
            for (size_t i = 0; i < o[list].size(); ++i)
                CheckObjects(report, file, text, o[list][i], pointer + "/" + list + "/" + std::to_string(i));
}

void CheckRecipeFile(Report& report, const std::string& file, const std::string& text, const json& r) {
    if (!r.is_object() || r.value("type", "") != "FartLevelRecipe") return;
    // Starts below the lowest possible share, so the first star present is not reported.
    double last = -1;
    for (const char* key : {"oneStars", "twoStars", "threeStars"}) {
        double v = 0;
        if (!Number(r, key, v)) continue;
        // Shares outside 0..1 fail the load already.
        const std::string pointer = std::string("/") + key;
        // Equal shares pass. With 0.3, 0.6 and 0.5, threeStars is reported because 0.5 is below
        // 0.6.
        if (v < last) report.At(file, text, pointer, std::string(key) + " is below the share of the star before it");
        // Keeps the highest share so far, so one low value does not lower the bar for the next
        // star: 0.6, 0.3, 0.5 reports both later stars.
        last = std::max(last, v);
    }
}

// Every file through its real loader; then the field checks on its text.
void LoadAndCheckFiles(Report& report) {
    for (const ContentFolder& f : ContentFolders())
        for (const std::string& path : engine::ContentPaths::AssetsUnder(f.name)) {
            const std::string file = engine::ContentPaths::Display(path);
            try {
                f.load(path);
            } catch (const engine::ContentError& e) {
                // One bad file does not end the run. Its field checks are skipped, as the loader's
                // message already stands for it.
                report.Line(e.what());
                continue;
            }
            const std::string text = ReadText(path);
            // Parsed without exceptions; text that is not JSON comes back as discarded and is
            // passed over.
            json j = json::parse(text, nullptr, false);
            if (j.is_discarded()) continue;
            CheckObjects(report, file, text, j, "");
            CheckRecipeFile(report, file, text, j);
        }
}

// The object path from the level's root ("Doors/Door1") and the JSON pointer to it in the
// level's file, as far as the file names it (objects inside a prefab instance are not).
std::string PointerTo(const json& root, const engine::SceneObject& levelRoot, const engine::SceneObject& o) {
    std::vector<std::string> names;
    // Climbs from the object to just below the level's root, so the names come out innermost first
    // and have to be reversed.
    for (const engine::Transform* t = &o.GetTransform(); t && &t->Object() != &levelRoot; t = t->Parent())
        names.push_back(t->Object().Name());
    std::reverse(names.begin(), names.end());
    std::string pointer;
    const json* at = &root;
    for (const std::string& name : names) {
        // Stopping early keeps the pointer built so far, so a problem inside a prefab instance is
        // reported at the nearest ancestor the file names.
        if (!at->contains("children") || !(*at)["children"].is_array()) break;
        const json& children = (*at)["children"];
        size_t i = 0;
        for (; i < children.size(); ++i)
            if (children[i].value("name", "") == name) break;
        if (i == children.size()) break;
        // With Doors as third child and Door1 as its first, the result is
        // "/children/2/children/0". Among siblings of the same name the first one is taken.
        pointer += "/children/" + std::to_string(i);
        at = &children[i];
    }
    return pointer;
}

// Checks one built level against the file it came from (its template, or the recipe).
void CheckBuiltLevel(Report& report, const engine::SceneObject& level, const std::string& assetPath,
                     const std::string& label, int fartPrice) {
    const std::string file = engine::ContentPaths::Display(assetPath);
    const std::string text = ReadText(assetPath);
    json root = json::parse(text, nullptr, false);
    // An empty object stands in for unreadable text, so the checks still run and report against
    // the file as a whole.
    if (root.is_discarded()) root = json::object();
    // At the object, or at one field of it (`type`.`field`) when the file names it there.
    auto at = [&](const engine::SceneObject& o, const std::string& message, const std::string& type = {},
                  const std::string& field = {}) {
        std::string pointer = PointerTo(root, level, o);
        const json* object = root.is_object() ? &root : nullptr;
        // An empty pointer means the level's root, where object already points.
        if (object && !pointer.empty()) object = &root.at(json::json_pointer(pointer));
        // Narrows the position to the field when the file sets it, for example from "/children/2"
        // to "/children/2/components/1/minToOpen"; otherwise the object's own position is
        // reported.
        if (object && !type.empty() && object->contains("components") && (*object)["components"].is_array()) {
            const json& components = (*object)["components"];
            for (size_t i = 0; i < components.size(); ++i)
                if (components[i].value("type", "") == type && components[i].contains(field))
                    pointer += "/components/" + std::to_string(i) + "/" + field;
        } else if (object && !field.empty() && object->contains(field)) {
            // Fields such as the spawner's position sit on the object itself, not in a component.
            pointer += "/" + field;
        }
        report.At(file, text, pointer, label + message);
    };

    auto areas = level.GetComponentsInChildren<Brindle::Puffgrove::FartDetectionArea>();
    auto people = level.GetComponentsInChildren<Brindle::Puffgrove::Person>();
    for (auto* door : level.GetComponentsInChildren<Brindle::Puffgrove::Door>()) {
        // A door without an area has no head count to compare.
        if (!door->fartArea) continue;
        int inside = 0;
        // IsInside adds 1 for each person in the area as built. A door asking for 3 people with 2
        // inside is reported.
        for (auto* p : people) inside += door->fartArea->IsInside(p->GetTransform());
        if (door->minToOpen > inside)
            at(door->Object(), "door \"" + door->Object().Name() + "\" needs " + std::to_string(door->minToOpen) +
                                   " people but its area holds " + std::to_string(inside),
               "Door", "minToOpen");
    }
    // Food with a negative value counts as nothing instead of eating into the total.
    int food = 0;
    for (auto* f : level.GetComponentsInChildren<Brindle::Puffgrove::Food>()) food += std::max(f->Value(), 0);
    // A vent wants a fart of its own to blow.
    auto vents = level.GetComponentsInChildren<Brindle::Puffgrove::Vent>();
    // One fart is reckoned for each area and each vent. At a price of 2, three areas and one vent
    // need 8 gas, so food worth 7 is reported.
    const int needed = fartPrice * static_cast<int>(areas.size() + vents.size());
    if (food < needed)
        at(level, "food for " + std::to_string(food) + " gas, but " + std::to_string(areas.size()) + " areas" +
                      (vents.empty() ? "" : " and " + std::to_string(vents.size()) + " vents") + " need " +
                      std::to_string(needed));

    auto* spawner = level.GetComponentInChildren<Brindle::PlayerSpawner>();
    // Without a spawn point there is nowhere to start from, so the remaining checks are skipped.
    if (!spawner) return;
    engine::Vec3 spawn = spawner->Position();
    std::array<engine::Collider*, 1> hit{};
    if (engine::Physics::OverlapSphere(spawn + engine::Vec3{0, PathFinder::kKneeHeight, 0}, PathFinder::kClearance,
                                       PathFinder::FixedObstacles(), hit.data(), 1) > 0) {
        at(spawner->Object(), "the spawn point stands inside \"" + hit[0]->Object().Name() + "\"", {}, "position");
        // The search for ways would start from this blocked point, so it is left out.
        return;
    }
    // Doors open during play: the way through them counts.
    std::vector<engine::SceneObject*> doors;
    for (auto* door : level.GetComponentsInChildren<Brindle::Puffgrove::Door>())
        if (door->Object().ActiveSelf()) doors.push_back(&door->Object());
    // Doors are switched off only while the map is made, so it treats doorways as open.
    for (auto* d : doors) d->SetActive(false);
    // So do vents, and whatever they open with them: this built level is thrown away after.
    for (auto* v : vents) v->Infect();
    PathFinder paths;
    paths.Map(level, PathFinder::FixedObstacles());
    // The list holds only doors that were active before, so this does not switch on one the level
    // had off.
    for (auto* d : doors) d->SetActive(true);
    auto reach = [&](const engine::Component& target, const std::string& what) {
        if (!paths.Reaches(spawn, target.GetTransform().Position()))
            at(spawner->Object(), "from the spawn point there is no way to " + what + " \"" + target.Object().Name() + "\"");
    };
    for (auto* a : areas) reach(*a, "area");
    for (auto* f : level.GetComponentsInChildren<Brindle::Puffgrove::Food>()) reach(*f, "food");
}

void CheckLevels(Report& report, engine::Runtime& runtime) {
    // The store is opened before any level is tried, because the loop below chooses the level by
    // writing LEVEL to it.
    engine::KeyValueStore::Open("");
    auto& services = Brindle::ServiceContainer::Instance();
    const std::vector<Brindle::LevelRecipeBase*>* recipes = nullptr;
    try {
        recipes = services.GetSingle<Brindle::LevelService>().GetLevelsRecipes<Brindle::LevelRecipeBase>();
    } catch (const engine::ContentError& e) {
        // Already reported with the file that broke; without recipes no level can be built.
        return;
    }
    if (!recipes) return;
    for (Brindle::LevelRecipeBase* r : *recipes) {
        const bool generated = dynamic_cast<Brindle::Puffgrove::GeneratedLevelRecipe*>(r) != nullptr;
        // A generated recipe yields a different level per number, so with a MinLevel of 10 levels
        // 10 to 21 are built. Other recipes are built once, at their MinLevel.
        const int count = generated ? kGeneratedLevelsChecked : 1;
        for (int level = r->MinLevel(); level < r->MinLevel() + count; ++level) {
            engine::KeyValueStore::Instance().SetInt("LEVEL", level);
            // Reset before each load, so no level is built with plays counted for another.
            services.GetSingle<Brindle::Puffgrove::LevelProgressionService>().SetLevelPlays(0);
            try {
                runtime.LoadScene("Game");
                // Lets the loaded scene run one frame before the creator is asked for its level.
                runtime.Frame(1.0 / 60.0);
            } catch (const engine::ContentError& e) {
                // A level that fails to build costs one line, and the loop goes on with the next
                // number.
                report.Line(e.what());
                continue;
            }
            engine::Scene& scene = runtime.ActiveScene();
            auto* creator = scene.FindObjectOfType<Brindle::LevelCreator>();
            // The level number may have led to another recipe; checking that level here would
            // blame the wrong file, so it is passed over without a report.
            if (!creator || !creator->Level() || creator->CurrentLevelRecipe() != r) continue;
            engine::SceneObject& built = *creator->Level()->LevelGameObject();
            // The file the level came from: the template it was cloned from, or the recipe.
            std::string assetPath = r->AssetPath();
            // The built level is matched to its template by root name. When no name fits, problems
            // are reported against the recipe file.
            if (auto* fart = dynamic_cast<Brindle::Puffgrove::FartLevelRecipe*>(r))
                for (const engine::Prefab* t : fart->levelPrefabs)
                    if (t && t->Root().Name() == built.Name()) assetPath = t->AssetPath();
            // Price used when the scene has no FartButton. A button's own charge is raised to at
            // least 1, as a price of 0 would let a level without food pass.
            int price = 2;
            if (auto* button = scene.FindObjectOfType<Brindle::Puffgrove::FartButton>())
                price = std::max(button->minGasCharge, 1);
            CheckBuiltLevel(report, built, assetPath, generated ? "level " + std::to_string(level) + ": " : "", price);
        }
    }
}

}  // namespace

// Returns the number of problems, 0 when none were found, so a caller can use it as a pass or fail
// result.
int CheckContent(engine::Runtime& runtime, std::ostream& out) {
    Report report(out);
    LoadAndCheckFiles(report);
    CheckLevels(report, runtime);
    out << (report.Count() == 0 ? "content checked: no problems" : "content checked: " + std::to_string(report.Count()) + " problems")
        << std::endl;
    return report.Count();
}

}  // namespace Brindle::Puffgrove
