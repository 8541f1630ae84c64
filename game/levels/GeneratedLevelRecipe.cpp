#include "game/levels/GeneratedLevelRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/ServiceContainer.h"
#include "framework/levels/LevelService.h"
#include "framework/levels/PlayerSpawner.h"
#include "game/levels/LevelDataPayload.h"
#include "game/player/RecordCodec.h"

namespace Brindle::Puffgrove {

namespace {

// A small fixed generator (SplitMix64): the same numbers wherever the game runs.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    // In [lo, hi), in steps of 1/1024: exact in binary, so no rounding differs between devices.
    float Between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Below(1024)) / 1024.0f; }

private:
    uint64_t state_;
};

// The arena's floor, inside its walls: x from -kHalfWidth to kHalfWidth, z from kSouth to kNorth.
constexpr float kHalfWidth = 7.0f;
constexpr float kSouth = -14.0f;
constexpr float kNorth = 14.0f;
// Area slots: two columns, three rows; the player starts south of the first row.
constexpr std::array<float, 2> kColumns{-3.6f, 3.6f};
constexpr std::array<float, 3> kRows{-5.5f, 2.0f, 9.5f};
// Half the area template's floor, less a margin for the people standing in it.
constexpr float kAreaHalfX = 2.2f, kAreaHalfZ = 1.7f;
// Lanes the guards walk: across between the rows, and up the middle between the columns.
struct Lane {
    engine::Vec3 from, to;
};
constexpr std::array<Lane, 4> kLanes{{{{-6, 0, -1.75f}, {6, 0, -1.75f}},
                                     {{0, 0, -9}, {0, 0, 12}},
                                     {{6, 0, 5.75f}, {-6, 0, 5.75f}},
                                     {{-6.2f, 0, -9}, {-6.2f, 0, 12}}}};

void Dress(engine::Transform* part, engine::Material* material) {
    if (!part || !material) return;
    if (auto* renderer = part->Object().GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

// The arena in a map's look; a part the arena does not have, or a material the look leaves
// out, stays as the arena has it.
void Wear(engine::SceneObject& arena, const GeneratedLevelRecipe::Look& look) {
    engine::Transform& root = arena.GetTransform();
    Dress(root.Find("Ground"), look.ground);
    Dress(root.Find("Floor"), look.floor);
    if (engine::Transform* walls = root.Find("Walls"))
        for (engine::Transform* wall : walls->Children()) {
            Dress(wall->Find("Mesh"), look.wall);
            Dress(wall->Find("Top"), look.wallTop);
        }
}

}  // namespace

GeneratedLevelRecipe::Plan GeneratedLevelRecipe::PlanFor(int level) const {
    const int k = std::max(level - minLevel, 0);
    Dice dice(static_cast<uint64_t>(level));
    Plan plan;

    // Areas in distinct slots, kept in slot order (south first) so the walk goes north.
    const int areas = std::min(2 + k / 3, kMaxAreas);
    std::array<int, 6> slots{0, 1, 2, 3, 4, 5};
    for (int i = 5; i > 0; --i) std::swap(slots[i], slots[dice.Below(i + 1)]);
    std::sort(slots.begin(), slots.begin() + areas);
    for (int i = 0; i < areas; ++i) {
        engine::Vec3 centre{kColumns[slots[i] % 2], 0, kRows[slots[i] / 2]};
        plan.areas.push_back(centre);
        std::vector<Plan::Placed> people;
        const int count = 3 + dice.Below(2);
        for (int p = 0; p < count; ++p)
            people.push_back({centre + engine::Vec3{dice.Between(-kAreaHalfX, kAreaHalfX), 0,
                                                    dice.Between(-kAreaHalfZ, kAreaHalfZ)},
                              dice.Between(0, 360)});
        plan.people.push_back(std::move(people));
    }

    const int guards = std::min(1 + k / 2, kMaxGuards);
    for (int g = 0; g < guards; ++g) {
        const Lane& lane = kLanes[g];
        // The walk starts somewhere along its lane, so no two levels look the same.
        float t = dice.Between(0, 1);
        plan.guards.push_back({lane.from + (lane.to - lane.from) * t, dice.Below(2) ? lane.to : lane.from});
    }

    // Food on the open floor: along the start, then beside the lanes, away from the areas.
    const int foodCount = 2 * areas + std::max(kSpareFood - k / 2, 0);
    for (int f = 0; f < foodCount; ++f) {
        float z = f < 3 ? kSouth + 4.5f : kRows[(f - 3) % 3] + (dice.Below(2) ? 3.75f : -3.75f);
        float x = f < 3 ? -4.0f + 4.0f * static_cast<float>(f) : dice.Between(-kHalfWidth + 1.5f, kHalfWidth - 1.5f);
        plan.food.push_back({x, 0, std::clamp(z, kSouth + 1.5f, kNorth - 1.5f)});
    }

    plan.oneStar = std::min(0.5f + 0.02f * static_cast<float>(k), 0.7f);
    plan.twoStars = std::min(0.7f + 0.02f * static_cast<float>(k), 0.85f);
    plan.threeStars = std::min(0.9f + 0.01f * static_cast<float>(k), 1.0f);
    if (!looks.empty()) plan.look = &looks[static_cast<size_t>(k) % looks.size()];
    return plan;
}

std::unique_ptr<ILevel> GeneratedLevelRecipe::CreateLevel() {
    for (auto [name, part] : {std::pair{"arena", arena}, {"area", area}, {"person", person}, {"guard", guard}, {"food", food}})
        if (!part) throw engine::ContentError(DisplayName(), 0, 0, std::string(name) + " is not set");
    if (!arena->Root().GetComponentInChildren<PlayerSpawner>(false))
        throw engine::ContentError(DisplayName(), 0, 0, "arena \"" + arena->AssetPath() + "\" has no active PlayerSpawner");

    const int level = ServiceContainer::Instance().GetSingle<LevelService>().CurrentLevel();
    const Plan plan = PlanFor(level);
    engine::Scene& scene = engine::Runtime::Current()->ActiveScene();
    const engine::Transform& pose = arena->Root().GetTransform();
    engine::SceneObject& root = scene.Instantiate(arena->Root(), pose.Position(), pose.Rotation());
    root.SetName((plan.look ? plan.look->name + " " : std::string()) + root.Name() + " " + std::to_string(level));
    if (plan.look) Wear(root, *plan.look);
    engine::Transform* parent = &root.GetTransform();
    auto place = [&](const engine::Prefab& part, engine::Vec3 at, float yaw) -> engine::SceneObject& {
        return scene.Instantiate(part.Root(), at, engine::Quat::Euler({0, yaw, 0}), parent);
    };

    for (size_t a = 0; a < plan.areas.size(); ++a) {
        place(*area, plan.areas[a], 0);
        for (const Plan::Placed& p : plan.people[a]) place(*person, p.position, p.yaw);
    }
    for (const Plan::Patrol& patrol : plan.guards) {
        engine::Vec3 heading = patrol.to - patrol.from;
        float yaw = std::atan2(heading.x, heading.z) * 57.29578f;
        engine::SceneObject& g = place(*guard, patrol.from, yaw);
        // The patrol reads its points when it starts: set them before the first frame.
        if (engine::Transform* p1 = g.GetTransform().Find("P1")) p1->SetPosition(patrol.to);
        if (engine::Transform* p2 = g.GetTransform().Find("P2")) p2->SetPosition(patrol.from);
    }
    for (engine::Vec3 f : plan.food) place(*food, f, 0);

    PlayerSpawner* spawner = root.GetComponentInChildren<PlayerSpawner>(false);
    return std::make_unique<LevelDataPayload>(plan.oneStar, plan.twoStars, plan.threeStars, spawner, &root);
}

}  // namespace Brindle::Puffgrove

void engine::FieldCodec<Brindle::Puffgrove::GeneratedLevelRecipe::Look>::Load(
    Brindle::Puffgrove::GeneratedLevelRecipe::Look& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    using Look = Brindle::Puffgrove::GeneratedLevelRecipe::Look;
    using Brindle::Puffgrove::RecordMember;
    Brindle::Puffgrove::LoadRecord(out, j, ctx, p, "a look", RecordMember("name", &Look::name),
                                   RecordMember("ground", &Look::ground), RecordMember("floor", &Look::floor),
                                   RecordMember("wall", &Look::wall), RecordMember("wallTop", &Look::wallTop));
}
