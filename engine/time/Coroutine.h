#pragma once
// The coroutine support types under one name, engine::coro: the standard <coroutine> where the
// library has it, the Coroutines TS header of older libc++ (the WebAssembly toolchain's)
// otherwise. The compiler side is the same C++20 coroutines either way.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
