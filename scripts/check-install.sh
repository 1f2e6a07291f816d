#!/usr/bin/env bash
# Installs the library from an existing build directory (default: build) into a
# temporary prefix and builds and runs a consumer that finds it with
# find_package(nuo) and with pkg-config.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S cmake/install-check -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/consumer" >/dev/null
for program in consumer_cmake consumer_pkgconfig; do
  LD_LIBRARY_PATH="$work/prefix/lib:${LD_LIBRARY_PATH:-}" "$work/consumer/$program"
done
