#pragma once
// The autopilot's map of a level: the floor cut into square cells, each open or blocked by the
// level's fixed obstacles, and the shortest walks over the open cells. It reads the world only
// through physics queries (a ball at knee height in each cell), so it sees the level as the
// player's body would meet it; people and guards move and are left to the steering.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class SceneObject;
}

namespace Brindle::Puffgrove {

class PathFinder {
public:
    // Cell side and the room a walker needs around its centre, in world units.
    static constexpr float kCell = 0.5f;
    static constexpr float kClearance = 0.45f;
    static constexpr float kKneeHeight = 0.6f;

    // What stays put in a level and stops a walker: every layer a ray meets but the player,
    // people, guards, food and areas (content/layers.json).
    static uint32_t FixedObstacles();

    // Maps the floor under the colliders of `level`, blocked where a ball of kClearance touches
    // anything on `obstacles`. Called again whenever the level may have changed (a door opened).
    void Map(const engine::SceneObject& level, uint32_t obstacles);
    bool Mapped() const { return width_ > 0; }

    // A point to walk straight towards on a shortest walk from `from` to `to`: the farthest
    // cell of the walk, up to kLookAhead cells on, that is reached without turning a corner.
    // `to` itself when both lie in one open stretch, or no walk is known.
    engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to);

    // Whether a walk leads from `from` to `to` over open cells.
    bool Reaches(engine::Vec3 from, engine::Vec3 to);

private:
    static constexpr int kLookAhead = 6;

    int CellOf(engine::Vec3 p) const;
    engine::Vec3 CentreOf(int cell) const;
    int NearestOpen(int cell) const;
    void Flood(int goal);

    float minX_ = 0, minZ_ = 0;
    int width_ = 0, depth_ = 0;
    std::vector<uint8_t> open_;
    std::vector<int> distance_;  // steps to the goal cell, -1 where it cannot be reached
    int goal_ = -1;
};

}  // namespace Brindle::Puffgrove
