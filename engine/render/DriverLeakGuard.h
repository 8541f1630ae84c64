#pragma once
// Mesa's EGL and GL drivers keep small allocations past eglTerminate (configuration strings,
// shader-compiler caches); they are not ours to free. In sanitizer builds, leak checking skips
// what is allocated while one of these guards is alive; elsewhere it is nothing.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
using DriverLeakGuard = __lsan::ScopedDisabler;
#else
struct DriverLeakGuard {
    DriverLeakGuard() {}  // user-provided, so a guard variable is not "unused"
};
#endif

}  // namespace engine
