/*
 * Keeps each collider's widened bounds listed under the ground cells they reach, in hash buckets
 * of linked nodes. Insert and Move turn bounds into a cell range, and Link adds one node per cell,
 * or puts the entry in large_ when the range is too big. A node sits in two chains at once: its
 * bucket's, which queries walk, and its entry's own, by which Unlink finds it again. Entries and
 * nodes are named by index, because their vectors may move when they grow.
 */
#include "engine/physics/PlaneGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An entry over more cells than this goes to the list every query reads.
constexpr int64_t kLargeCells = 256;
// Cell coordinates are clamped to this, so that far or endless bounds stay countable.
constexpr float kFarCell = float(1 << 20);
// Must be a power of two: Link grows the table by doubling from here, and Bucket masks with the
// size minus one.
constexpr size_t kMinBuckets = 256;

// A free slot of `items`, or a new one at the end.
template <class T>
int Take(std::vector<int>& free, std::vector<T>& items) {
    if (free.empty()) {
        items.emplace_back();
        return static_cast<int>(items.size() - 1);
    }
    // A recycled slot still holds its old contents, so the caller overwrites what matters.
    int slot = free.back();
    free.pop_back();
    return slot;
}

// Floors rather than truncates, so cells stay equally wide across zero: with 3-unit cells, 7 gives
// 2 and -0.5 gives -1.
int CellCoordinate(float v) {
    float c = std::floor(v * (1.0f / PlaneGrid::kCell));
    if (!(c > -kFarCell)) return -static_cast<int>(kFarCell);  // NaN too: the bounds check decides
    if (!(c < kFarCell)) return static_cast<int>(kFarCell);
    return static_cast<int>(c);
}

}  // namespace

PlaneGrid::Cells PlaneGrid::CellsOf(const Aabb& b) {
    return {CellCoordinate(b.min.x), CellCoordinate(b.min.z), CellCoordinate(b.max.x), CellCoordinate(b.max.z)};
}

// False once a coordinate is at or next to the clamp, where a cell number no longer tells a
// position.
bool PlaneGrid::Countable(const Cells& c) {
    const int far = static_cast<int>(kFarCell) - 1;
    return c.x0 > -far && c.x1 < far && c.z0 > -far && c.z1 < far;
}

Aabb PlaneGrid::Widened(const Aabb& b) {
    // Far beyond the rounding of a solid's bounds, well below anything a query would notice.
    float far = std::max({std::fabs(b.min.x), std::fabs(b.min.y), std::fabs(b.min.z), std::fabs(b.max.x),
                          std::fabs(b.max.y), std::fabs(b.max.z)});
    // The pad grows with distance as float rounding does: about 0.011 at 1000 units. An infinite
    // side counts as 0 here, or the pad would make the finite sides infinite too.
    float pad = 1e-3f + 1e-5f * (std::isfinite(far) ? far : 0.0f);
    Vec3 p{pad, pad, pad};
    return {b.min - p, b.max + p};
}

// Different cells can share a bucket, so a reader must compare a node's cx and cz.
size_t PlaneGrid::Bucket(int cx, int cz) const {
    uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
    h ^= h >> 15;
    return h & (heads_.size() - 1);
}

uint32_t PlaneGrid::NextStamp() const {
    if (++stamp_ == 0) {
        // After the counter wraps, old marks could equal new stamps and hide entries, so all are
        // cleared and 0 stays unused.
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

int PlaneGrid::Insert(PhysicsCollider* collider, const Aabb& bounds) {
    int e = Take(freeEntries_, entries_);
    stamps_.resize(entries_.size(), 0u);
    Entry& entry = entries_[static_cast<size_t>(e)];
    entry.collider = collider;
    entry.bounds = Widened(bounds);
    entry.cells = CellsOf(entry.bounds);
    ++live_;
    Link(e);
    return e;
}

void PlaneGrid::Move(int slot, const Aabb& bounds) {
    Entry& entry = entries_[static_cast<size_t>(slot)];
    entry.bounds = Widened(bounds);
    Cells cells = CellsOf(entry.bounds);
    // The bounds are already stored, so queries see the move even when no relinking is needed.
    if (cells == entry.cells) return;
    Unlink(slot);
    entry.cells = cells;
    Link(slot);
}

void PlaneGrid::Remove(int slot) {
    Unlink(slot);
    // The null collider is what makes Rehash and full scans pass over a free slot.
    entries_[static_cast<size_t>(slot)].collider = nullptr;
    freeEntries_.push_back(slot);
    --live_;
}

void PlaneGrid::Link(int e) {
    Entry& entry = entries_[static_cast<size_t>(e)];
    const Cells& c = entry.cells;
    entry.large = c.Count() > kLargeCells;
    entry.firstNode = -1;
    if (entry.large) {
        large_.push_back(e);
        return;
    }
    int64_t needed = liveNodes_ + c.Count();
    // Keeps at least one bucket per node. With 256 buckets and 257 nodes needed, doubling stops at
    // 1024, the first size reaching 514.
    if (heads_.size() < kMinBuckets || static_cast<int64_t>(heads_.size()) < needed) {
        size_t buckets = std::max(kMinBuckets, heads_.size());
        while (static_cast<int64_t>(buckets) < 2 * needed) buckets *= 2;
        // Comes before the new nodes are made: this entry's own chain is still empty, so nothing
        // gets linked twice.
        Rehash(buckets);
    }
    for (int cz = c.z0; cz <= c.z1; ++cz) {
        for (int cx = c.x0; cx <= c.x1; ++cx) {
            int n = Take(freeNodes_, nodes_);
            int& head = heads_[Bucket(cx, cz)];
            nodes_[static_cast<size_t>(n)] = {e, cx, cz, head, -1, entry.firstNode};
            if (head >= 0) nodes_[static_cast<size_t>(head)].prev = n;
            head = n;
            entry.firstNode = n;
            ++liveNodes_;
        }
    }
}

void PlaneGrid::Unlink(int e) {
    Entry& entry = entries_[static_cast<size_t>(e)];
    if (entry.large) {
        large_.erase(std::find(large_.begin(), large_.end(), e));
        entry.large = false;
        return;
    }
    for (int n = entry.firstNode; n >= 0;) {
        Node& node = nodes_[static_cast<size_t>(n)];
        if (node.prev >= 0) {
            nodes_[static_cast<size_t>(node.prev)].next = node.next;
        } else {
            heads_[Bucket(node.cx, node.cz)] = node.next;
        }
        if (node.next >= 0) nodes_[static_cast<size_t>(node.next)].prev = node.prev;
        freeNodes_.push_back(n);
        --liveNodes_;
        // The freed node keeps its contents until Take reuses it, so its link can still be read.
        n = node.nextOwn;
    }
    entry.firstNode = -1;
}

// Rebuilds the bucket chains in place: nodes keep their indices and nextOwn links, and just next
// and prev change.
void PlaneGrid::Rehash(size_t buckets) {
    heads_.assign(buckets, -1);
    for (const Entry& entry : entries_) {
        if (entry.collider == nullptr || entry.large) continue;
        for (int n = entry.firstNode; n >= 0;) {
            Node& node = nodes_[static_cast<size_t>(n)];
            int& head = heads_[Bucket(node.cx, node.cz)];
            node.next = head;
            node.prev = -1;
            if (head >= 0) nodes_[static_cast<size_t>(head)].prev = n;
            head = n;
            n = node.nextOwn;
        }
    }
}

}  // namespace engine
