#!/usr/bin/env bash
# Compile-speed benchmark: uvoc against tcc -c and gcc -O0 -S on one
# generated program, uvoc on its half and quarter, and the loader and the
# image converter on inputs that fill their tables.  Prints one table with
# median times, ratios and peak memory, then checks the targets: uvoc at most
# half of tcc's median time, below tcc's peak memory, and growing linearly
# (twice the input at most GROWTH_LIMIT times the time).  Exit status 1 when a
# target is missed.
#
#   bench/run.sh [build-folder]      (default: build-bench, made if missing)
#
# Environment: RUNS (timed runs per command, default 30), ROUNDS (rounds the
# runs are spread over, default 5), SEED (program seed).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
case $build in /*) ;; *) build=$PWD/$build ;; esac
runs=${RUNS:-30}
seed=${SEED:-1}
work=$build/bench-work
bin=$build/bin

# Tools: hyperfine, tcc and GNU time come from Debian's packages.
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v tcc >/dev/null || missing+=(tcc)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "run.sh: needs ${missing[*]}: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if ! ninja -C "$build" uvoc uvl exe2ub >"$build/bench-build.log" 2>&1; then
  cat "$build/bench-build.log" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
cd "$work"
python3 "$root/bench/genbench.py" --seed "$seed" -o prog.u
python3 "$root/bench/genbench.py" --seed "$seed" --fraction 0.5 -o half.u
python3 "$root/bench/genbench.py" --seed "$seed" --fraction 0.25 -o quarter.u
cp prog.u prog.c  # tcc and gcc tell C by the extension
python3 "$root/bench/genobj.py" modules mods
python3 "$root/bench/genobj.py" exe big.exe

# Every program must do its whole job on these inputs, silently.
for f in prog half quarter; do
  out=$("$bin/uvoc" $f.u)
  if [ "$out" != "$f.u" ]; then
    echo "run.sh: uvoc reported on $f.u:" >&2
    echo "$out" | head >&2
    exit 1
  fi
done
tcc -c prog.c -o prog.o
gcc -O0 -S prog.c -o prog.s
"$bin/uvl" -o mods.ux @mods/all.rsp >/dev/null
"$bin/exe2ub" big.exe big.ub

names=(uvoc "tcc -c" "gcc -O0 -S" "uvoc half" "uvoc quarter" uvl exe2ub)
commands=(
  "$bin/uvoc prog.u"
  "tcc -c prog.c -o prog.o"
  "gcc -O0 -S prog.c -o prog.s"
  "$bin/uvoc half.u"
  "$bin/uvoc quarter.u"
  "$bin/uvl -o mods.ux @mods/all.rsp"
  "$bin/exe2ub big.exe big.ub"
)
inputs=("prog.u" "prog.c" "prog.c" "half.u" "quarter.u" "mods/" "big.exe")

args=()
for i in "${!names[@]}"; do args+=(-n "${names[$i]}" "${commands[$i]}"); done
# No shell between hyperfine and the programs: its start-up would swamp the
# times of the small runs.  The runs of each command are spread over ROUNDS
# rounds of all the commands, so that a slow spell of the machine weighs on
# every command alike rather than on the one timed during it.
rounds=${ROUNDS:-5}
per_round=$(((runs + rounds - 1) / rounds))
[ "$per_round" -ge 2 ] || per_round=2
: >hyperfine.txt
for ((k = 1; k <= rounds; k++)); do
  hyperfine -N --warmup 3 --runs "$per_round" --export-json "times-$k.json" "${args[@]}" >>hyperfine.txt
done

# Peak resident memory, the median of three runs of each command.
: >memory.txt
for i in "${!names[@]}"; do
  peaks=()
  for _ in 1 2 3; do
    /usr/bin/time -f %M -o peak.txt ${commands[$i]} >/dev/null 2>&1
    peaks+=("$(tail -1 peak.txt)")
  done
  printf '%s\n' "${peaks[@]}" | sort -n | sed -n 2p >>memory.txt
done

printf '%s\n' "${inputs[@]}" >inputs.txt
python3 "$root/bench/report.py" memory.txt inputs.txt times-*.json
