#!/usr/bin/env bash
# Builds the library and runs the example program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/nuo-ccache}"
cmake -S . -B build -G Ninja -DNUO_BUILD_TESTS=OFF -DNUO_BUILD_BENCH=OFF -DNUO_BUILD_EXAMPLES=ON
cmake --build build --target nuo_example
./build/examples/nuo_example
