#!/usr/bin/env bash
# Compile-speed benchmark: uvoc against tcc -c and gcc -O0 -S on one
# generated program, uvoc on its half and quarter, the loader and the image
# converter on inputs that fill their tables, and the round trip of a small
# program (uvorun examples/hello.u) beside the system preprocessor alone on
# it.  Prints one table with median times, ratios and peak memory, then
# checks the targets: uvoc at most half of tcc's median time, below tcc's
# peak memory, and growing linearly (twice the input at most GROWTH_LIMIT
# times the time); the round trip at most twice the preprocessor's time.
# Exit status 1 when a target is missed.
#
#   bench/run.sh [build-folder]      (default: build-bench, made if missing)
#
# Environment: RUNS (timed runs per command, default 30; gcc gets a tenth of
# them, at least 3), SEED (program seed).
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

. "$root/bench/build.sh"
bench_build "$build" "$build/bench-build.log" uvoc uvl exe2ub uvocpp uvas uvm uvorun

rm -rf "$work"
mkdir -p "$work"
cd "$work"
python3 "$root/bench/genbench.py" --seed "$seed" -o prog.u
python3 "$root/bench/genbench.py" --seed "$seed" --fraction 0.5 -o half.u
python3 "$root/bench/genbench.py" --seed "$seed" --fraction 0.25 -o quarter.u
cp prog.u prog.c  # tcc and gcc tell C by the extension
python3 "$root/bench/genobj.py" modules mods
python3 "$root/bench/genobj.py" exe big.exe
cp "$root/examples/hello.u" hello.u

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
out=$("$bin/uvorun" hello.u 2>&1)
if [ "$out" != "Hello, world!" ]; then
  echo "run.sh: uvorun hello.u printed:" >&2
  echo "$out" | head >&2
  exit 1
fi

names=(uvoc "tcc -c" "gcc -O0 -S" "uvoc half" "uvoc quarter" uvl exe2ub "uvorun hello" "cpp hello")
commands=(
  "$bin/uvoc prog.u"
  "tcc -c prog.c -o prog.o"
  "gcc -O0 -S prog.c -o prog.s"
  "$bin/uvoc half.u"
  "$bin/uvoc quarter.u"
  "$bin/uvl -o mods.ux @mods/all.rsp"
  "$bin/exe2ub big.exe big.ub"
  "$bin/uvorun hello.u"
  "cpp -undef -nostdinc -x c hello.u -o hello.i"
)
inputs=("prog.u" "prog.c" "prog.c" "half.u" "quarter.u" "mods/" "big.exe" "hello.u" "hello.u")

# No shell between hyperfine and the programs: its start-up would swamp the
# times of the small runs.  The runs are interleaved, one run of each
# command per round after a warm-up run, in the opposite order every other
# round: the host's speed drifts by half within seconds, and a command timed
# in a batch of its own would catch a fast or a slow spell alone.  gcc, a
# hundred times slower, is timed once every few rounds.
quick=(0 1 3 4 5 6 7 8)  # every command but gcc (2)
gcc_runs=$(((runs + 9) / 10))
[ "$gcc_runs" -ge 3 ] || gcc_runs=3
gcc_every=$((runs / gcc_runs))
[ "$gcc_every" -ge 1 ] || gcc_every=1
: >hyperfine.txt
for ((k = 1; k <= runs; k++)); do
  order=("${quick[@]}")
  if ((k % 2 == 0)); then
    order=()
    for ((j = ${#quick[@]} - 1; j >= 0; j--)); do order+=("${quick[$j]}"); done
  fi
  args=()
  for i in "${order[@]}"; do args+=(-n "${names[$i]}" "${commands[$i]}"); done
  hyperfine -N --warmup 1 --runs 1 --export-json "times-$k.json" "${args[@]}" >>hyperfine.txt
  if ((k % gcc_every == 0)); then
    hyperfine -N --runs 1 --export-json "times-gcc-$k.json" -n "${names[2]}" "${commands[2]}" >>hyperfine.txt
  fi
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
printf '%s\n' "${names[@]}" >names.txt
python3 "$root/bench/report.py" names.txt memory.txt inputs.txt times-*.json
