#pragma once
// The physics world's own index of colliders' bounds over the ground plane (x, z) in square
// cells, so that a query costs what the area it covers holds rather than what the level holds.
//
// A collider is listed in every cell its bounds (slightly widened against rounding) reach; the
// cells live in a hash table, so the world may lie anywhere and the table never needs a size for
// it. Colliders covering very many cells (grounds, huge walls) are kept in a list every query
// reads. Moving a collider within the cells it already covers only stores its new bounds.
//
// Visit() hands each listed collider whose widened bounds overlap a box to the caller once, in no
// promised order (but the same order for the same history of inserts, moves and removals).
// Storage is kept: once the table has held as many colliders over as many cells, nothing more is
// allocated. Not reentrant: a visitor must not start another Visit.

#include "engine/physics/Primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class PhysicsCollider;

class PlaneGrid {
public:
    // Edge of a cell in world units.
    static constexpr float kCell = 3.0f;

    // Lists `collider` with `bounds`; returns its slot, valid until Remove.
    int Insert(PhysicsCollider* collider, const Aabb& bounds);
    void Move(int slot, const Aabb& bounds);
    void Remove(int slot);
    int Count() const { return live_; }

    // Calls visit(PhysicsCollider&) for each collider whose bounds overlap `box`, once each,
    // until it returns false.
    template <class Visitor>
    void Visit(const Aabb& box, Visitor&& visit) const;

    // As Visit, cell by cell outward from the cell holding `from` in square rings, asking
    // covered(d) before each ring whether everything at a level distance of d or more from
    // `from` may be left out; stops when it answers true. Cells for which skip(cellBounds)
    // answers true are passed over: the caller promises that nothing wholly inside the skipped
    // cells matters to it (cellBounds is a cell's square, slightly widened, over box's heights).
    template <class Visitor, class Covered, class Skip>
    void VisitOutward(const Aabb& box, Vec3 from, Visitor&& visit, Covered&& covered, Skip&& skip) const;

private:
    struct Cells {
        int x0, z0, x1, z1;
        bool operator==(const Cells&) const = default;
        int64_t Count() const { return (int64_t(x1) - x0 + 1) * (int64_t(z1) - z0 + 1); }
    };
    struct Entry {
        Aabb bounds;  // widened
        PhysicsCollider* collider = nullptr;  // null while the slot is free
        Cells cells{};
        bool large = false;
        int firstNode = -1;  // this entry's nodes, chained through Node::nextOwn
    };
    // One entry listed in one cell.
    struct Node {
        int entry;
        int cx, cz;
        int next, prev;  // in the bucket's chain; prev -1 at its head
        int nextOwn;
    };

    static Cells CellsOf(const Aabb& bounds);
    static bool Countable(const Cells& c);
    // Hand entry e, cell (cx, cz)'s entries not yet stamped, or the large entries to `visit`
    // when they overlap `box`; false once it asks to stop.
    template <class Visitor>
    bool Offer(int e, const Aabb& box, Visitor& visit) const;
    template <class Visitor>
    bool OfferCell(int cx, int cz, uint32_t stamp, const Aabb& box, Visitor& visit) const {
        return OfferCell(cx, cz, stamp, box, visit, [](int, int) { return false; });
    }
    // The same, asking skip(cx, cz) first when the cell lists anything.
    template <class Visitor, class Skip>
    bool OfferCell(int cx, int cz, uint32_t stamp, const Aabb& box, Visitor& visit, Skip&& skip) const;
    template <class Visitor>
    bool OfferLarge(const Aabb& box, Visitor& visit) const;
    static Aabb Widened(const Aabb& bounds);
    size_t Bucket(int cx, int cz) const;
    void Link(int entry);
    void Unlink(int entry);
    void Rehash(size_t buckets);
    uint32_t NextStamp() const;

    std::vector<Entry> entries_;
    std::vector<int> freeEntries_;
    std::vector<Node> nodes_;
    std::vector<int> freeNodes_;
    std::vector<int> heads_;  // first node of each bucket, -1 when empty; a power of two long
    std::vector<int> large_;  // entries read by every query
    int live_ = 0;
    int liveNodes_ = 0;
    // Stamps mark the entries a Visit has handed out already.
    mutable std::vector<uint32_t> stamps_;
    mutable uint32_t stamp_ = 0;
};

template <class Visitor>
bool PlaneGrid::Offer(int e, const Aabb& box, Visitor& visit) const {
    const Entry& entry = entries_[static_cast<size_t>(e)];
    return !entry.bounds.Overlaps(box) || visit(*entry.collider);
}

template <class Visitor, class Skip>
bool PlaneGrid::OfferCell(int cx, int cz, uint32_t stamp, const Aabb& box, Visitor& visit, Skip&& skip) const {
    bool asked = false;
    for (int n = heads_[Bucket(cx, cz)]; n >= 0;) {
        const Node& node = nodes_[static_cast<size_t>(n)];
        n = node.next;
        if (node.cx != cx || node.cz != cz) continue;
        if (!asked) {
            if (skip(cx, cz)) return true;
            asked = true;
        }
        uint32_t& seen = stamps_[static_cast<size_t>(node.entry)];
        if (seen == stamp) continue;
        seen = stamp;
        if (!Offer(node.entry, box, visit)) return false;
    }
    return true;
}

template <class Visitor>
bool PlaneGrid::OfferLarge(const Aabb& box, Visitor& visit) const {
    for (int e : large_) {
        if (!Offer(e, box, visit)) return false;
    }
    return true;
}

template <class Visitor>
void PlaneGrid::Visit(const Aabb& box, Visitor&& visit) const {
    if (live_ == 0 || !OfferLarge(box, visit)) return;
    Cells q = CellsOf(box);
    // A box over more cells than there are listings reads every entry instead.
    if (q.Count() > static_cast<int64_t>(liveNodes_)) {
        for (size_t e = 0; e < entries_.size(); ++e) {
            const Entry& entry = entries_[e];
            if (entry.collider == nullptr || entry.large) continue;
            if (!Offer(static_cast<int>(e), box, visit)) return;
        }
        return;
    }
    const uint32_t stamp = NextStamp();
    for (int cz = q.z0; cz <= q.z1; ++cz) {
        for (int cx = q.x0; cx <= q.x1; ++cx) {
            if (!OfferCell(cx, cz, stamp, box, visit)) return;
        }
    }
}

template <class Visitor, class Covered, class Skip>
void PlaneGrid::VisitOutward(const Aabb& box, Vec3 from, Visitor&& visit, Covered&& covered, Skip&& skip) const {
    Cells q = CellsOf(box);
    Cells o = CellsOf({from, from});
    // Far out, cells are clamped and their rings say nothing about distance.
    if (q.Count() > static_cast<int64_t>(liveNodes_) || !Countable(o)) {
        Visit(box, visit);
        return;
    }
    if (live_ == 0 || !OfferLarge(box, visit)) return;
    const uint32_t stamp = NextStamp();
    // Rounding of `from`'s cell, kept well clear of.
    const float slack = 1e-2f + 1e-5f * std::max(std::fabs(from.x), std::fabs(from.z));
    const int rings = std::max({o.x0 - q.x0, q.x1 - o.x0, o.z0 - q.z0, q.z1 - o.z0});
    // A cell is listed by its entries' widened bounds, so its square widened past the rounding of
    // those bounds' cells holds everything listed in it.
    auto skipCell = [&](int cx, int cz) {
        const float x = static_cast<float>(cx) * kCell, z = static_cast<float>(cz) * kCell;
        const float pad = 1e-2f + 1e-5f * (std::fabs(x) + std::fabs(z));
        return skip(Aabb{{x - pad, box.min.y, z - pad}, {x + kCell + pad, box.max.y, z + kCell + pad}});
    };
    auto offer = [&](int cx, int cz) { return OfferCell(cx, cz, stamp, box, visit, skipCell); };
    for (int k = 0; k <= rings; ++k) {
        // Ring k's cells lie at least k - 1 cells away from `from`, and an entry first met in it
        // lies wholly in rings k and beyond.
        if (k >= 2 && covered(static_cast<float>(k - 1) * kCell - slack)) return;
        const int z0 = std::max(q.z0, o.z0 - k), z1 = std::min(q.z1, o.z0 + k);
        const int x0 = std::max(q.x0, o.x0 - k), x1 = std::min(q.x1, o.x0 + k);
        for (int cz = z0; cz <= z1; ++cz) {
            if (cz == o.z0 - k || cz == o.z0 + k) {
                for (int cx = x0; cx <= x1; ++cx) {
                    if (!offer(cx, cz)) return;
                }
                continue;
            }
            if (o.x0 - k >= q.x0 && !offer(o.x0 - k, cz)) return;
            if (k > 0 && o.x0 + k <= q.x1 && !offer(o.x0 + k, cz)) return;
        }
    }
}

}  // namespace engine
