#pragma once
// A stable per-type identity without RTTI names: the address of a per-type variable.

namespace engine {

using TypeId = const void*;

template <class T>
TypeId TypeIdOf() {
    static const char id = 0;
    return &id;
}

// A type declares its execution order with `static constexpr int kExecutionOrder = N;`
// (lower runs first in every callback). Types that declare nothing run at 0.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) return T::kExecutionOrder;
    else return 0;
}

}  // namespace engine
