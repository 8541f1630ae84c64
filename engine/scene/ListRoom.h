#pragma once
// Room kept in an engine registry (renderers, particle systems) for every component loaded
// that may join it, counted from each one's OnLoad to its end: enabling one mid-game then grows
// no list. Decreases only count; the room stays until the next growth.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class ListRoom {
public:
    // `by` more loaded members (or, negative, fewer); grows `list` to hold them all.
    template <class T>
    void Change(std::vector<T*>& list, int by) {
        if (by < 0) {
            loaded_ -= std::min(loaded_, static_cast<size_t>(-by));
            return;
        }
        loaded_ += static_cast<size_t>(by);
        if (loaded_ > list.capacity()) list.reserve(std::max(loaded_, 2 * list.capacity()));
    }

private:
    size_t loaded_ = 0;
};

}  // namespace engine
