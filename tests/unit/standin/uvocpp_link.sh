#!/usr/bin/env bash
# uvocpp reached through a symbolic link in another folder still finds the
# library's headers beside the folder of the real script.
# usage: uvocpp_link.sh BINDIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/uvocpp-link.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir "$work/elsewhere"
ln -s "$bin/uvocpp" "$work/elsewhere/uvocpp"
printf '#include <stdio.h>\n#include <stdlib.h>\nint main(void) { return EOF + RAND_MAX; }\n' >"$work/prog.u"
"$work/elsewhere/uvocpp" "$work/prog.u" "$work/prog.i"
grep -q '^intern int printf(char \*format, \.\.\.);$' "$work/prog.i"
grep -q '32767' "$work/prog.i"
"$bin/uvoc" "$work/prog.i" >/dev/null
echo ok
