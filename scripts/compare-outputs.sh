#!/usr/bin/env bash
# Runs two uvoc programs on every .u file under tests/ and examples/ and on
# the benchmark's program, each with no option, with -s and with -d, and
# reports every difference in the .ua file written, the text printed on
# standard output and standard error, and the exit status.  A change that
# must keep the compiler's behaviour compares the binary from before it
# with the one after it.
#
#   scripts/compare-outputs.sh OLD_UVOC NEW_UVOC
#
# Each run happens in a folder of its own holding a copy of the source under
# its own name, so that both programs see the same file names.  Exit status
# 0 when every run agrees, 1 otherwise.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: compare-outputs.sh OLD_UVOC NEW_UVOC" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath "$1")
new=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/compare-outputs.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir "$work/sources"
python3 "$root/bench/genbench.py" --seed 1 -o "$work/sources/bench.u"
mapfile -t sources < <(cd "$root" && find tests examples -name '*.u' | sort)
sources=("${sources[@]/#/$root/}" "$work/sources/bench.u")

# Runs program $1 with option $2 (or none) on source $3 in folder $4.
run() {
  local program=$1 option=$2 source=$3 dir=$4
  mkdir -p "$dir"
  cp -r "$source" "$dir/"
  local name
  name=$(basename "$source")
  local status=0
  (cd "$dir" && "$program" $option "$name" >stdout 2>stderr) || status=$?
  echo "$status" >"$dir/status"
  rm -r "${dir:?}/$name"
}

runs=0
differ=0
for i in "${!sources[@]}"; do
  source=${sources[$i]}
  for option in "" -s -d; do
    case_dir=$work/$i${option:-plain}
    run "$old" "$option" "$source" "$case_dir/old"
    run "$new" "$option" "$source" "$case_dir/new"
    runs=$((runs + 1))
    if ! diff -r "$case_dir/old" "$case_dir/new" >"$case_dir/diff"; then
      differ=$((differ + 1))
      echo "differs: ${source#"$root"/} ${option:-(no option)}"
      head -n 20 "$case_dir/diff"
    fi
    rm -rf "$case_dir"
  done
done
echo "$runs runs on ${#sources[@]} sources: $differ differ"
[ "$differ" -eq 0 ]
