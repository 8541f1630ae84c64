#pragma once
// Calling an optional action on an optional object:
//   Do(obj, action)      calls action(obj) whenever the action is set, even when obj is null;
//   DoWith(obj, action)  calls action(obj) only when both are set.

#include <functional>
#include <type_traits>

namespace Brindle {

class ObjectExtensions {
public:
    template <class T>
    static void Do(T obj, const std::function<void(std::type_identity_t<T>)>& action) {
        if (action) action(obj);
    }

    template <class T>
    static void DoWith(T* obj, const std::function<void(std::type_identity_t<T>*)>& action) {
        if (obj && action) action(obj);
    }
};

}  // namespace Brindle
