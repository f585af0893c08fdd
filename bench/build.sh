# Sourced by the benchmarks, which set $root to the top of the tree:
# bench_build FOLDER LOG TARGET... configures a Release build of $root in
# FOLDER when it has none and builds the targets, showing the build's log
# only when it fails.
bench_build() {
  local build=$1 log=$2
  shift 2
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  if ! ninja -C "$build" "$@" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
}
