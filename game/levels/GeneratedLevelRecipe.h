#pragma once
// The levels after the hand-built ones: each level number from minLevel on gets a layout of its
// own, laid out anew from that number alone (the same on every device: the pick sequence is
// seeded by the level number and drawn with fixed arithmetic, no device randomness), and each
// is harder than the one before: more guards, tighter star shares, fewer spare burritos.
//
// A build clones `arena` (a walled floor with a PlayerSpawner) and places clones of the part
// templates under it: detection areas (`area`, each with people from `person`), guards walking
// patrols between two points (`guard`, a Watcher with a WayPointMover over its children P1
// and P2) and food (`food`). Level k past minLevel (k = 0, 1, ...) has:
//   areas   min(2 + k / 3, kMaxAreas), in distinct slots of a 2 x 3 grid
//   guards  min(1 + k / 2, kMaxGuards), on the lanes between and beside the areas
//   food    2 per area (one fart each) plus max(kSpareFood - k / 2, 0) spare
//   shares  one min(0.5 + 0.02 k, 0.7), two min(0.7 + 0.02 k, 0.85), three min(0.9 + 0.01 k, 1)
//   look    looks[k % looks.size()]: the hand-built maps' ground, floor and walls in turn, the
//           root named "<look> Arena <level>" (the ambience follows the look's name)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"

#include "engine/math/Vector.h"
#include "framework/levels/LevelRecipeBase.h"

namespace engine {
class Material;
class Prefab;
}

namespace Brindle::Puffgrove {

class GeneratedLevelRecipe : public LevelRecipeBase {
public:
    static constexpr int kMaxAreas = 4;
    static constexpr int kMaxGuards = 4;
    static constexpr int kSpareFood = 3;

    // Set in the asset.
    int minLevel = 0;
    engine::Prefab* arena = nullptr;
    engine::Prefab* area = nullptr;
    engine::Prefab* person = nullptr;
    engine::Prefab* guard = nullptr;
    engine::Prefab* food = nullptr;
    // What a map looks like: the arena's Ground, Floor and each wall's Mesh and Top wear these.
    struct Look {
        std::string name;
        engine::Material* ground = nullptr;
        engine::Material* floor = nullptr;
        engine::Material* wall = nullptr;
        engine::Material* wallTop = nullptr;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;  // none: the arena's own

    // What level `level` is made of: the same numbers on every call and every device.
    struct Plan {
        struct Placed {
            engine::Vec3 position;
            float yaw = 0;
        };
        struct Patrol {
            engine::Vec3 from, to;
        };
        std::vector<engine::Vec3> areas;
        std::vector<std::vector<Placed>> people;  // per area
        std::vector<Patrol> guards;
        std::vector<engine::Vec3> food;
        float oneStar = 0, twoStars = 0, threeStars = 0;
        const Look* look = nullptr;  // into `looks`; null without looks
    };
    Plan PlanFor(int level) const;

    int MinLevel() const override { return minLevel; }
    // Builds the plan of the stored current level.
    std::unique_ptr<ILevel> CreateLevel() override;
};

}  // namespace Brindle::Puffgrove

template <>
struct engine::FieldCodec<Brindle::Puffgrove::GeneratedLevelRecipe::Look> {
    static constexpr bool kHasReferences = false;
    static std::string TypeName() { return "look {name, ground, floor, wall, wallTop}"; }
    static void Load(Brindle::Puffgrove::GeneratedLevelRecipe::Look& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p);
};
