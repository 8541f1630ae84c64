#pragma once
// Copy-on-write handler list shared by Event and BindableEvent: raising iterates the list as
// it was when the raise began (one reference count, no copy); adding or removing replaces it.

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A member function pointer reduced to comparable bytes, so (owner, member) is a handler key.
struct MemberKey {
    unsigned char bytes[16] = {};
    template <class M>
    static MemberKey Of(M m) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MemberKey k;
        std::memcpy(k.bytes, &m, sizeof(M));
        return k;
    }
    bool operator==(const MemberKey& o) const { return std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0; }
};

template <class... Args>
class HandlerList {
public:
    struct Entry {
        const void* owner = nullptr;
        MemberKey key;
        bool keyed = false;
        unsigned id = 0;
        std::function<void(Args...)> fn;
        bool dead = false;  // removed or owner destroyed: skipped by raises already under way
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    unsigned Add(const void* owner, MemberKey key, bool keyed, std::function<void(Args...)> fn) {
        auto e = std::make_shared<Entry>();
        e->owner = owner;
        e->key = key;
        e->keyed = keyed;
        e->id = ++nextId_;
        e->fn = std::move(fn);
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(std::move(e));
        list_ = std::move(next);
        return nextId_;
    }

    // Removes the last matching entry; returns whether one was found.
    template <class Pred>
    bool RemoveLast(Pred pred) {
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i]->dead || !pred(*(*list_)[i])) continue;
            (*list_)[i]->dead = true;
            auto next = std::make_shared<List>(*list_);
            next->erase(next->begin() + static_cast<long>(i));
            list_ = std::move(next);
            return true;
        }
        return false;
    }

    template <class Pred>
    int RemoveAll(Pred pred) {
        if (!list_) return 0;
        auto next = std::make_shared<List>();
        int removed = 0;
        for (auto& e : *list_) {
            if (!e->dead && pred(*e)) { e->dead = true; ++removed; }
            else if (!e->dead) next->push_back(e);
        }
        if (removed) list_ = std::move(next);
        return removed;
    }

    bool OwnerStillListed(const void* owner) const {
        if (!list_) return false;
        for (auto& e : *list_) if (e->owner == owner) return true;
        return false;
    }

    std::shared_ptr<const List> Snapshot() const { return list_; }
    size_t Count() const { return list_ ? list_->size() : 0; }
    void Clear() {
        if (list_) for (auto& e : *list_) e->dead = true;
        list_.reset();
    }

private:
    std::shared_ptr<const List> list_;
    unsigned nextId_ = 0;
};

}  // namespace engine
