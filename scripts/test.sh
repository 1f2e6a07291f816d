#!/usr/bin/env bash
# Builds the library, the tests, the benchmarks and the example, and runs every
# test; then runs the tests again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. NUO_SKIP_SANITIZE=1 leaves out the second run;
# NUO_JOBS sets the number of parallel jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/nuo-ccache}"
jobs="${NUO_JOBS:-$(nproc)}"
cmake -S . -B build -G Ninja -DNUO_BUILD_TESTS=ON -DNUO_BUILD_BENCH=ON -DNUO_BUILD_EXAMPLES=ON
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure --no-tests=error)
./build/examples/nuo_example >/dev/null
bash scripts/check-install.sh build
if [ "${NUO_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUO_SANITIZE=ON \
        -DNUO_BUILD_TESTS=ON -DNUO_BUILD_BENCH=OFF -DNUO_BUILD_EXAMPLES=OFF
  cmake --build build-san -j "$jobs"
  (cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp" \
     ctest -j "$jobs" --output-on-failure --no-tests=error)
fi
