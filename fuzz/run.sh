#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UBSan, libFuzzer) in build-fuzz/ and runs
# each for a while, seeded from content/. Usage: fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
# CI runs a short bounded pass; a long run is e.g. `fuzz/run.sh 3600 Scene` (see README).
# A crash stops that target with its input saved as build-fuzz/crash-*; the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(Scene Prefab Asset Material SdkSettings)

if ! command -v clang++-14 >/dev/null || [ ! -e /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14 libfuzzer-14-dev
  else
    echo "Needs clang-14 and libfuzzer-14-dev. Run as root: apt-get install -y clang-14 libfuzzer-14-dev"; exit 1
  fi
fi

# -O1 with line tables: quick to build, fast enough to fuzz, and stack traces name the line.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_C_FLAGS=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" \
  -DPUFFGROVE_FUZZ=ON -DPUFFGROVE_SANITIZE=ON -DPUFFGROVE_TESTS=OFF -DPUFFGROVE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target $(printf 'fuzz_%s ' "${targets[@]}")

seeds() {
  case "$1" in
    Scene) echo content/scenes ;;
    Prefab) echo content/prefabs ;;
    Asset) echo content/resources content/animations ;;
    Material) echo content/materials ;;
    SdkSettings) echo fuzz/seeds/sdk-settings ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  # Each seed file once, flat: libFuzzer reads a corpus folder's files, not its subfolders.
  for dir in $(seeds "$t"); do find "$dir" -name '*.json' -exec cp -n {} "$corpus/" \; ; done
  log=build-fuzz/fuzz-$t.log
  if (cd build-fuzz && ./fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "corpus/$t" >"fuzz-$t.log" 2>&1); then
    echo "fuzz $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds}s, no crash"
  else
    status=1
    echo "fuzz $t: FOUND A CRASH; see $log and build-fuzz/crash-*"
    grep -m5 -E "ERROR|runtime error|deadly|uncaught" "$log" || true
  fi
done
exit $status
