/*
 * Turns a level's floor into a grid and answers walking questions on it with a breadth-first
 * flood. Map must run first; it fills open_ and forgets the last goal. Reaches and Towards snap
 * both points to open cells, flood outwards from the goal and read the steps left from distance_.
 * The flood is kept while the goal cell stays the same, so many starts towards one target cost a
 * single flood.
 */
#include "game/levels/PathFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/content/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace Brindle::Puffgrove {

uint32_t PathFinder::FixedObstacles() {
    const int moving = engine::Layers::Mask({"Player", "People", "Food", "Area", "Guard"});
    return engine::Physics::kDefaultRaycastLayers & ~static_cast<uint32_t>(moving);
}

namespace {

// Straight steps come before diagonal ones, and Towards keeps the first of equal candidates, so
// this order decides its opening direction on a tie.
constexpr std::array<std::array<int, 2>, 8> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

}  // namespace

void PathFinder::Map(const engine::SceneObject& level, uint32_t obstacles) {
    bool any = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    for (const engine::Collider* c : level.GetComponentsInChildren<engine::Collider>()) {
        if (c->IsTrigger()) continue;
        engine::Bounds b = c->Bounds();
        // The first solid collider seeds the bounds; starting from the zeros would stretch the map
        // to the world origin.
        if (!any) {
            minX = b.Min().x, minZ = b.Min().z, maxX = b.Max().x, maxZ = b.Max().z;
            any = true;
        }
        minX = std::min(minX, b.Min().x), minZ = std::min(minZ, b.Min().z);
        maxX = std::max(maxX, b.Max().x), maxZ = std::max(maxZ, b.Max().z);
    }
    width_ = depth_ = 0;
    // Distances belong to the old open_ grid, so the goal is dropped to force a new flood after
    // each mapping.
    goal_ = -1;
    if (!any) return;
    minX_ = minX, minZ_ = minZ;
    // The extra cell keeps the far edge on the map: 10 units make 20 cells plus 1, and a point
    // exactly at maxX falls in cell 20, the last.
    width_ = static_cast<int>(std::ceil((maxX - minX) / kCell)) + 1;
    depth_ = static_cast<int>(std::ceil((maxZ - minZ) / kCell)) + 1;
    open_.assign(static_cast<size_t>(width_ * depth_), 0);
    std::array<engine::Collider*, 1> found{};
    for (int i = 0; i < width_ * depth_; ++i) {
        engine::Vec3 at = CentreOf(i) + engine::Vec3{0, kKneeHeight, 0};
        // One hit is enough to block a cell, so the buffer holds a single collider.
        open_[i] = engine::Physics::OverlapSphere(at, kClearance, obstacles, found.data(), 1) == 0;
    }
}

int PathFinder::CellOf(engine::Vec3 p) const {
    // Points off the map are clamped to its border cells. With minX_ 0, x 1.3 gives floor(2.6) =
    // 2, whose centre is 1.25.
    int x = std::clamp(static_cast<int>(std::floor((p.x - minX_) / kCell)), 0, width_ - 1);
    int z = std::clamp(static_cast<int>(std::floor((p.z - minZ_) / kCell)), 0, depth_ - 1);
    return z * width_ + x;
}

engine::Vec3 PathFinder::CentreOf(int cell) const {
    return {minX_ + (static_cast<float>(cell % width_) + 0.5f) * kCell, 0,
            minZ_ + (static_cast<float>(cell / width_) + 0.5f) * kCell};
}

int PathFinder::NearestOpen(int cell) const {
    if (open_[cell]) return cell;
    // Rings outwards; a point pressed against a wall belongs to the open cell beside it.
    int cx = cell % width_, cz = cell / width_;
    for (int r = 1; r < std::max(width_, depth_); ++r)
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                // Only the rim of the square is tested, as smaller rings were searched already.
                // Within a ring the first open cell in scan order wins, not the one closest in a
                // straight line.
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                int x = cx + dx, z = cz + dz;
                if (x < 0 || z < 0 || x >= width_ || z >= depth_) continue;
                if (open_[z * width_ + x]) return z * width_ + x;
            }
    // No open cell anywhere: the blocked cell comes back, so callers still get a valid index.
    return cell;
}

// Counts steps outwards from the goal, a diagonal costing 1 like a straight step: on open floor a
// cell 4 across and 2 up is 4 steps away.
void PathFinder::Flood(int goal) {
    goal_ = goal;
    distance_.assign(open_.size(), -1);
    std::deque<int> queue{goal};
    distance_[goal] = 0;
    while (!queue.empty()) {
        int at = queue.front();
        queue.pop_front();
        int x = at % width_, z = at / width_;
        for (auto [dx, dz] : kSteps) {
            int nx = x + dx, nz = z + dz;
            if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
            int next = nz * width_ + nx;
            // No cutting corners: a diagonal step needs both sides open.
            if (dx != 0 && dz != 0 && (!open_[z * width_ + nx] || !open_[nz * width_ + x])) continue;
            if (!open_[next] || distance_[next] >= 0) continue;
            distance_[next] = distance_[at] + 1;
            queue.push_back(next);
        }
    }
}

bool PathFinder::Reaches(engine::Vec3 from, engine::Vec3 to) {
    if (!Mapped()) return false;
    int goal = NearestOpen(CellOf(to));
    if (goal != goal_) Flood(goal);
    return distance_[NearestOpen(CellOf(from))] >= 0;
}

engine::Vec3 PathFinder::Towards(engine::Vec3 from, engine::Vec3 to) {
    if (!Mapped()) return to;
    int goal = NearestOpen(CellOf(to));
    if (goal != goal_) Flood(goal);
    int at = NearestOpen(CellOf(from));
    if (distance_[at] < 0) return to;
    // Down the distances, one step at a time, keeping the last cell in a straight line.
    int cell = at;
    int dirX = 0, dirZ = 0;
    // On open floor with the goal 4 right and 2 up, the first two steps go right (distance 4, 3,
    // 2), the third must go diagonally, and the result is the cell two to the right.
    for (int step = 0; step < kLookAhead && distance_[cell] > 0; ++step) {
        int x = cell % width_, z = cell / width_;
        int best = -1, bdx = 0, bdz = 0;
        for (auto [dx, dz] : kSteps) {
            int nx = x + dx, nz = z + dz;
            if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
            int next = nz * width_ + nx;
            if (distance_[next] < 0 || distance_[next] >= distance_[cell]) continue;
            if (dx != 0 && dz != 0 && (!open_[z * width_ + nx] || !open_[nz * width_ + x])) continue;
            // At equal distance the step that continues the current direction replaces an earlier
            // find, which keeps the run straight for longer. Before the first step the direction
            // is 0, 0 and matches none.
            if (best < 0 || distance_[next] < distance_[best] || (dx == dirX && dz == dirZ)) {
                if (best >= 0 && distance_[next] > distance_[best]) continue;
                best = next, bdx = dx, bdz = dz;
            }
        }
        if (best < 0) break;
        if (step > 0 && (bdx != dirX || bdz != dirZ)) break;  // the walk turns here
        dirX = bdx, dirZ = bdz;
        cell = best;
    }
    // The goal cell was reached without a turn, so the exact target is returned. A cell centre,
    // returned otherwise, has height 0 rather than the target's height.
    if (distance_[cell] == 0) return to;
    return cell == at ? to : CentreOf(cell);
}

}  // namespace Brindle::Puffgrove
