#!/usr/bin/env bash
# Runs the distribution's reference BLAS test programs (64-bit integers) with
# the given library preloaded, so every routine the library defines replaces
# the reference one:   bash scripts/conformance.sh build/src/libnuo.so
#
# Fails when a program does not finish, reports a failure or a suspect result,
# or when a routine the library defines lacks its passing lines (level 1:
# "PASS"; levels 2 and 3: "PASSED THE COMPUTATIONAL TESTS" and "PASSED THE
# TESTS OF ERROR-EXITS"). Routines the library does not define yet run from the
# reference library; they are listed and not counted.
set -euo pipefail
lib=$(readlink -f "${1:?usage: conformance.sh path/to/libnuo.so}")
[ -f "$lib" ] || { echo "conformance: no library at $1" >&2; exit 1; }

ref=/usr/lib/x86_64-linux-gnu/blas64
if [ ! -x "$ref/xblat3z" ] || [ ! -e /usr/lib/x86_64-linux-gnu/libblas64.so.3 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq libblas64-test libblas64-3 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Fortran names the library exports (name_), upper case, one per line.
nm -D --defined-only "$lib" | awk '$3 ~ /_$/ { n = toupper(substr($3, 1, length($3) - 1)); print n }' \
  | sort -u > defined.txt

failed=0
missing=()
checked=0
fail() { echo "conformance: $*"; failed=1; }

# Level 1: one "Test of subprogram number k  NAME" header per routine, then
# "----- PASS -----" or the failing values.
for p in s d c z; do
  out=level1-$p.out
  if ! LD_PRELOAD="$lib" "$ref/xblat1$p" > "$out" 2>&1; then
    fail "xblat1$p did not finish"; sed -n '1,40p' "$out"; continue
  fi
  names=$(awk '/Test of subprogram number/ { print $NF }' "$out")
  [ -n "$names" ] || { fail "xblat1$p printed no test"; continue; }
  if grep -aqiE 'fail|suspect' "$out"; then fail "xblat1$p reports a failure"; cat "$out"; fi
  for name in $names; do
    if grep -qx "$name" defined.txt; then
      checked=$((checked + 1))
      awk -v n="$name" '$NF == n && /subprogram number/ { getline; if ($0 ~ /PASS/) ok = 1 } END { exit !ok }' "$out" \
        || fail "$name did not pass (xblat1$p)"
    else
      missing+=("$name")
    fi
  done
done

# Levels 2 and 3: the input file names the summary file and lists each routine
# with T or F; every listed routine prints its two passing lines.
for level in 2 3; do
  for p in s d c z; do
    in="$ref/${p}blat$level.in"
    summary=$(sed -n "1s/^'\([^']*\)'.*/\1/p" "$in")
    if ! LD_PRELOAD="$lib" "$ref/xblat$level$p" < "$in" > "run$level$p.log" 2>&1; then
      fail "xblat$level$p did not finish"; tail -20 "run$level$p.log"; tail -20 "$summary" 2>/dev/null || true
      continue
    fi
    if ! grep -q 'END OF TESTS' "$summary"; then
      fail "xblat$level$p did not reach its end"; tail -20 "$summary"; continue
    fi
    if grep -aqE 'FAIL|SUSPECT|FATAL|ABANDONED|NOT CALLED|UNRELIABLE' "$summary"; then
      fail "xblat$level$p reports a failure"; grep -aE 'FAIL|SUSPECT|FATAL|ABANDONED|NOT CALLED|UNRELIABLE' "$summary" | head -20
    fi
    for name in $(awk '$2 == "T" && $1 ~ /^[SDCZI][A-Z0-9]+$/ { print $1 }' "$in"); do
      if grep -qx "$name" defined.txt; then
        checked=$((checked + 1))
        grep -aqE "^ *$name +PASSED THE COMPUTATIONAL TESTS" "$summary" \
          || fail "$name did not pass the computational tests (xblat$level$p)"
        grep -aqE "^ *$name +PASSED THE TESTS OF ERROR-EXITS" "$summary" \
          || fail "$name did not pass the tests of error exits (xblat$level$p)"
      else
        missing+=("$name")
      fi
    done
  done
done

echo "conformance: $checked routines of the library checked by the reference programs"
if [ ${#missing[@]} -gt 0 ]; then
  echo "conformance: not yet in the library (run from the reference library, not counted):"
  printf '%s\n' "${missing[@]}" | sort -u | paste -sd' ' | fold -s -w 100 | sed 's/^/  /'
fi
if [ "$failed" != 0 ]; then
  echo "conformance: FAILED"
  exit 1
fi
echo "conformance: passed"
