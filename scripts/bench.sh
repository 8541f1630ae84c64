#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks for the benchmarks, builds them optimised into
# build-bench/, and runs them; options go through to Google Benchmark (e.g. --benchmark_filter=Ui).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build-bench -DCMAKE_BUILD_TYPE=Release -DPUFFGROVE_TESTS=OFF -DPUFFGROVE_BENCH=ON
exec ./build-bench/puffgrove_bench "$@"
