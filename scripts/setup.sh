#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for the build asked for (as root; otherwise prints
# the apt-get line), then configures and builds into the folder given as $1 with the CMake
# options that follow. The packages follow those options: the tests and the benchmarks (both on
# unless -DPUFFGROVE_TESTS=OFF / -DPUFFGROVE_BENCH=OFF) each add their own libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true

# To build and run the game: the toolchain, the libraries it links, Mesa's software renderer
# (offscreen windows and screenshots on a machine with no GPU) and the font the UI draws with.
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core)
tests=1 bench=1
for option in "$@"; do
  if [[ ${option^^} =~ ^-DPUFFGROVE_(TESTS|BENCH)(:BOOL)?=(OFF|0|FALSE|NO|N)$ ]]; then
    [ "${BASH_REMATCH[1]}" = TESTS ] && tests=0 || bench=0
  elif [[ ${option^^} =~ ^-DPUFFGROVE_(TESTS|BENCH)(:BOOL)?= ]]; then
    [ "${BASH_REMATCH[1]}" = TESTS ] && tests=1 || bench=1
  fi
done
[ "$tests" -eq 0 ] || packages+=(libgtest-dev libgmock-dev)
[ "$bench" -eq 0 ] || packages+=(libbenchmark-dev)

bash scripts/install-missing.sh "${packages[@]}"

cmake -S . -B "$build" -G Ninja "$@"
cmake --build "$build"
