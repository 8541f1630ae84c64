#!/usr/bin/env bash
# Sets up a fresh machine, builds, and plays: in a window when there is a display,
# otherwise the autopilot plays headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build -DCMAKE_BUILD_TYPE=Release -DPUFFGROVE_TESTS=OFF -DPUFFGROVE_BENCH=OFF
exec ./build/puffgrove "$@"
