#!/usr/bin/env bash
# The bounded fuzz step of CI, a few minutes in all:
#   1. generated programs: each must compile without an error in the
#      sanitized build, and, assembled and linked by the stand-ins, run to
#      its end on the stand-in machine;
#   2. the hostile environments and inputs of limits.py;
#   3. a short AFL++ campaign of each program (FUZZ_SECONDS each, all three
#      side by side), which must find no crash, hang or sanitizer report.
# Needs the afl++ package (installed here when running as root).
# usage: fuzz/ci.sh [PLAIN_BUILDDIR]   (default build; built when missing)
# FUZZ_BUILD names the instrumented build folder (default build-fuzz).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
plain=$(realpath -m "${1:-$repo/build}")
fuzz_seconds=${FUZZ_SECONDS:-75}
programs=${GENERATED_PROGRAMS:-40}

if ! command -v afl-fuzz >/dev/null && [ "$(id -u)" = 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends afl++ >/dev/null
fi
if [ ! -x "$plain/bin/uvoc" ] || [ ! -x "$plain/bin/uvas" ]; then
  cmake -S "$repo" -B "$plain" -G Ninja >/dev/null
  cmake --build "$plain" --target uvoc uvl exe2ub uvas uvm -j "$(nproc)" >/dev/null
fi
fuzz_build=$(realpath -m "${FUZZ_BUILD:-$repo/build-fuzz}")
out=$(mktemp -d "${TMPDIR:-/tmp}/uvo-fuzz-ci.XXXXXX")
trap 'rm -rf "$out"' EXIT

# The fuzzing build first: the checks below use its sanitized programs.
failed=0
bash "$repo/fuzz/run.sh" -t "$fuzz_seconds" -j 3 -b "$fuzz_build" -o "$out/afl" -g 100 \
  >"$out/run.log" 2>&1 || failed=1
python3 "$repo/fuzz/genrun.py" "$fuzz_build/bin" "$plain/bin" "$programs" || failed=1
python3 "$repo/fuzz/genrun.py" --run --first 1000 "$fuzz_build/bin" "$plain/bin" "$programs" || failed=1
python3 "$repo/fuzz/limits.py" "$fuzz_build/bin" "$plain/bin" || failed=1
echo "fuzzing, ${fuzz_seconds}s per program:"
sed -n '/^program/,$p' "$out/afl/report.txt" 2>/dev/null || { tail -20 "$out/run.log"; failed=1; }
exit $failed
