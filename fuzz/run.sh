#!/usr/bin/env bash
# Fuzzes uvoc, uvl and exe2ub with AFL++ and reports, per program, the
# executions, crashes, hangs and sanitizer reports.
#
# The programs are the real ones, built with AFL++'s instrumentation,
# AddressSanitizer and UndefinedBehaviorSanitizer; AFL++ starts each run
# from its fork server, so a program that ends through exit() (every fatal
# error does) is an ordinary run, and every run starts from a clean
# process.  A sanitizer report aborts the run and counts as a crash.
#
# usage: fuzz/run.sh [-t SECONDS] [-j JOBS] [-b BUILDDIR] [-o OUTDIR]
#                    [-g PROGRAMS] [PROGRAM...]
#   -t  how long each fuzzing job runs (default 600)
#   -j  jobs in parallel, spread over the programs (default: one each)
#   -b  build folder of the instrumented programs (default build-fuzz)
#   -o  where corpora, findings and the report go (default BUILDDIR/fuzz-out);
#       an existing one is resumed: its queues are the new seeds
#   -g  how many generated programs join the compiler's seeds (default 300)
#   PROGRAM  uvoc, uvl, exe2ub (default all three)
# Exit status: 0 when no run crashed, hung or raised a sanitizer report.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
here=$repo/fuzz

seconds=600
jobs=
build=$repo/build-fuzz
outdir=
generated=300
while getopts "t:j:b:o:g:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    b) build=$(realpath -m "$OPTARG") ;;
    o) outdir=$(realpath -m "$OPTARG") ;;
    g) generated=$OPTARG ;;
    *) sed -n '11,20p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(uvoc uvl exe2ub)
for p in "${programs[@]}"; do
  case $p in uvoc | uvl | exe2ub) ;; *) echo "run.sh: unknown program '$p'" >&2; exit 2 ;; esac
done
[ -n "$jobs" ] || jobs=${#programs[@]}
[ -n "$outdir" ] || outdir=$build/fuzz-out

for tool in afl-fuzz afl-clang-fast afl-clang-fast++; do
  if ! command -v "$tool" >/dev/null; then
    echo "run.sh: $tool not found (Debian package afl++)" >&2
    exit 2
  fi
done

# ---- the instrumented build ----
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=afl-clang-fast CXX=afl-clang-fast++ cmake -S "$repo" -B "$build" -G Ninja \
    -DUVO_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! AFL_QUIET=1 cmake --build "$build" --target uvoc uvl exe2ub uvas -j "$(nproc)" \
  >"$build/fuzz-build.log" 2>&1; then
  tail -30 "$build/fuzz-build.log" >&2
  echo "run.sh: the instrumented build failed" >&2
  exit 2
fi
bin=$build/bin

# ---- what every run sees ----
# AFL++ insists on abort_on_error and symbolize=0 for its own runs; the
# replays below symbolize.  A run that grows past the RSS limit is a fault
# too: the programs' memory is fixed tables and pool blocks.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0:hard_rss_limit_mb=1024:handle_abort=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0:print_stacktrace=1
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1
export AFL_NO_AFFINITY=1 AFL_SKIP_CRASHES=1 AFL_SHUFFLE_QUEUE=1
# Each job's current input goes to a folder of its own, in memory if it can.
tmp_root=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp)/uvo-fuzz.XXXXXX")
trap 'rm -rf "$tmp_root"' EXIT

# The command line of a program's job k; @@ is the input file.
target_args() {
  local prog=$1 k=$2 work=$3
  case $prog in
    # Listing and dumps on: they walk every table the run filled.
    uvoc) echo "$bin/uvoc -ds -o $work/out.ua @@" ;;
    # Every other job loads the module twice: the second copy lands at
    # another base and meets its own names again.
    uvl) if [ $((k % 2)) = 0 ]; then echo "$bin/uvl -o $work/out.ux @@ @@"; else echo "$bin/uvl -o $work/out.ux @@"; fi ;;
    exe2ub) echo "$bin/exe2ub @@ $work/out.ub" ;;
  esac
}

timeout_ms() {
  case $1 in uvoc) echo 3000 ;; *) echo 1000 ;; esac
}

mkdir -p "$outdir"
# Seeds: the test cases' inputs; a resumed campaign adds its queues.
seeds=$outdir/seeds
if [ ! -d "$seeds" ]; then
  python3 "$here/seeds.py" "$repo" "$bin" "$seeds" "$generated"
fi

# Jobs per program: the remainder goes to the first programs named.
declare -A count
n=${#programs[@]}
for i in "${!programs[@]}"; do
  c=$((jobs / n))
  [ "$i" -lt $((jobs % n)) ] && c=$((c + 1))
  [ "$c" -ge 1 ] || c=1
  count[${programs[$i]}]=$c
done

pids=()
for prog in "${programs[@]}"; do
  sync_dir=$outdir/$prog
  mkdir -p "$sync_dir"
  for ((k = 0; k < count[$prog]; k++)); do
    # Resuming: "-i -" makes AFL++ go on from the job's own queue.
    input=$seeds/$prog
    [ -d "$sync_dir/$prog$k/queue" ] && input=-
    work=$outdir/work/$prog-$k
    mkdir -p "$work" "$tmp_root/$prog$k"
    role=-S
    [ "$k" = 0 ] && role=-M
    # shellcheck disable=SC2046
    AFL_TMPDIR=$tmp_root/$prog$k afl-fuzz -i "$input" -o "$sync_dir" $role "$prog$k" -m none -t "$(timeout_ms "$prog")+" \
      -V "$seconds" -x "$here/dict/$prog.dict" -- $(target_args "$prog" "$k" "$work") \
      >"$outdir/$prog$k.log" 2>&1 &
    pids+=($!)
  done
done
echo "fuzzing ${programs[*]} for ${seconds}s, $jobs jobs; logs in $outdir"
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ $status != 0 ]; then
  echo "run.sh: a fuzzer ended in failure; see the logs:" >&2
  grep -l -E 'PROGRAM ABORT|Error' "$outdir"/*.log >&2 || true
fi

# ---- the report ----
python3 "$here/report.py" "$outdir" "$bin" "${programs[@]}" | tee "$outdir/report.txt"
rc=${PIPESTATUS[0]}
[ $status = 0 ] || rc=1
exit "$rc"
