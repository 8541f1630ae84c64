#!/usr/bin/env bash
# Sets up a fresh machine, builds with AddressSanitizer and UBSan, and runs every test case.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build-test -DCMAKE_BUILD_TYPE=Debug -DPUFFGROVE_SANITIZE=ON -DPUFFGROVE_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# LeakSanitizer's exit-time tracer now and then crashes on a loaded machine after a test has passed
# ("Tracer caught signal 11", a fault in the sanitizer runtime, not in the test): a failing case
# runs once more, so only a case that fails twice turns the run red.
ctest --test-dir build-test --output-on-failure -j "$(nproc)" --repeat until-pass:2
