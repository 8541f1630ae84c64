#pragma once
// Original -> copy, for objects and components of a cloned tree. References that point
// outside the cloned tree map to themselves.

#include <unordered_map>

namespace engine {

class ReferenceMap {
public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(static_cast<const void*>(original));
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map_;
};

}  // namespace engine
