#!/usr/bin/env bash
# Sets up a fresh machine, builds with AddressSanitizer and UBSan, and runs every test case.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build-test -DCMAKE_BUILD_TYPE=Debug -DPUFFGROVE_SANITIZE=ON -DPUFFGROVE_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's shader cache stays off and llvmpipe draws on the calling thread: a Mesa thread still busy
# or exiting when a test process ends crashes LeakSanitizer's exit-time check ("Tracer caught
# signal 11") after the test itself has passed. The gtest cases get the same from CMake; this
# covers the whole-game cases too.
export MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=0
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
