#!/usr/bin/env bash
# The machine's speed: uvm's instructions per second on bench/machine.u
# (loops, calls, arithmetic and array accesses), run without options and
# with -s, whose counting takes the watched path of the loop.  With a
# second uvm (one built from another commit) the same image is timed on
# both, so that a change to the loop shows as a ratio of the medians.
#
#   bench/machine.sh [build-folder] [other-uvm]     (default: build-bench)
#
# Environment: RUNS (timed runs per command, default 20).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
case $build in /*) ;; *) build=$PWD/$build ;; esac
other=${2:-}
runs=${RUNS:-20}
bin=$build/bin
work=$build/bench-machine

command -v hyperfine >/dev/null || {
  echo "machine.sh: needs hyperfine: apt-get install hyperfine" >&2
  exit 1
}
. "$root/bench/build.sh"
bench_build "$build" "$build/machine-build.log" uvoc uvl uvocpp uvas uvm uvcc standin_headers

rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$bin/uvcc" -o machine.ux "$root/bench/machine.u"
# The count of instructions, from the machine itself.
count=$("$bin/uvm" -s machine.ux 2>&1 >/dev/null | sed -n 's/^uvm: \([0-9]*\) instructions.*/\1/p')
[ -n "$count" ] || {
  echo "machine.sh: uvm -s gave no count" >&2
  exit 1
}

names=("uvm" "uvm -s")
commands=("$bin/uvm machine.ux" "$bin/uvm -s machine.ux")
if [ -n "$other" ]; then
  names+=("other uvm")
  commands+=("$other machine.ux")
fi
# One run of each command a round, in the opposite order every other
# round: the host's speed drifts, and a batch of one command's runs would
# catch a fast or a slow spell alone.
: >hyperfine.txt
for ((k = 1; k <= runs; k++)); do
  args=()
  for ((i = 0; i < ${#names[@]}; i++)); do
    j=$i
    ((k % 2 == 0)) && j=$((${#names[@]} - 1 - i))
    args+=(-n "${names[$j]}" "${commands[$j]}")
  done
  hyperfine -N --warmup 1 --runs 1 --export-json "times-$k.json" "${args[@]}" >>hyperfine.txt
done

python3 - "$count" "${names[@]}" <<'PY'
import glob, json, statistics, sys
count, names = int(sys.argv[1]), sys.argv[2:]
times = {n: [] for n in names}
for path in glob.glob("times-*.json"):
    for r in json.load(open(path))["results"]:
        times[r["command"]] += r["times"]
print("%d instructions a run, %d runs of each command" % (count, len(times[names[0]])))
print("%-10s %10s %16s %8s" % ("command", "median s", "instructions/s", "ratio"))
base = statistics.median(times[names[0]])
for n in names:
    median = statistics.median(times[n])
    print("%-10s %10.3f %16.0f %8.3f" % (n, median, count / median, median / base))
PY
