#!/usr/bin/env bash
# Builds the library, the tests, the benchmarks and the example, and runs every
# test; runs the reference BLAS test programs against the library; checks the
# installed package; then runs every test again against a variant of the
# library built with AddressSanitizer and UndefinedBehaviorSanitizer (the same
# test objects, linked twice). NUO_SKIP_SANITIZE=1 leaves out that variant;
# NUO_JOBS sets the number of parallel jobs (default: the number of cores).
# Each stage prints its wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/nuo-ccache}"
jobs="${NUO_JOBS:-$(nproc)}"

declare -a stage_names=() stage_secs=()
stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "==> $name"
  "$@"
  stage_names+=("$name")
  stage_secs+=($((SECONDS - start)))
  echo "==> $name: $((SECONDS - start)) s"
}
summary() {
  echo "==> stage times (wall seconds, $jobs jobs)"
  local i
  for i in "${!stage_names[@]}"; do printf '    %-18s %6d\n' "${stage_names[$i]}" "${stage_secs[$i]}"; done
}
trap summary EXIT

san=ON
[ "${NUO_SKIP_SANITIZE:-0}" != 1 ] || san=OFF
run_tests() { (cd build && ctest -j "$jobs" --output-on-failure --no-tests=error "$@"); }

stage configure cmake -S . -B build -G Ninja -DNUO_BUILD_TESTS=ON -DNUO_BUILD_BENCH=ON \
      -DNUO_BUILD_EXAMPLES=ON -DNUO_SANITIZE=$san
stage build cmake --build build -j "$jobs"
stage tests run_tests -LE san -E '_san_NOT_BUILT$'
stage example bash -c "./build/examples/nuo_example >/dev/null"
stage conformance bash scripts/conformance.sh build/src/libnuo.so
stage install-check bash scripts/check-install.sh build
if [ "$san" = ON ]; then
  # The test programs are linked a second time against the sanitizer variant
  # of the library; their objects are the ones the plain build compiled.
  stage san-build cmake --build build -j "$jobs" --target sanitize
  stage san-tests run_tests -L san
fi
