#!/usr/bin/env bash
# Checks that the library exports only C names: every defined dynamic symbol
# of the given shared library must be a plain identifier, not a C++ mangled
# name (prefix _Z), which would leak an internal template or helper into the
# interface.   bash scripts/check-exports.sh build/src/libnuo.so
set -euo pipefail
lib=${1:?usage: check-exports.sh path/to/libnuo.so}
[ -f "$lib" ] || { echo "check-exports: no library at $lib" >&2; exit 1; }
syms=$(nm -D --defined-only "$lib" | awk 'NF >= 3 { print $3 }')
[ -n "$syms" ] || { echo "check-exports: no exported symbols in $lib" >&2; exit 1; }
bad=$(printf '%s\n' "$syms" | awk '!/^[A-Za-z_][A-Za-z0-9_]*$/ || /^_Z/')
if [ -n "$bad" ]; then
  echo "check-exports: names beyond the C interface:"
  printf '%s\n' "$bad" | sort -u | c++filt
  exit 1
fi
echo "check-exports: $(printf '%s\n' "$syms" | wc -l) exported names, all C names"
