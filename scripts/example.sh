#!/usr/bin/env bash
# Builds the toolchain, then takes examples/hello.u through the whole road:
# preprocess, compile (uvoc), assemble, link (uvl) and run, and prints what
# the program printed.  The assembler, the machine and the preprocessor
# recipe are our own stand-ins (standin/).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
build/bin/uvoc -o build/hello.ua examples/hello.u
echo "--- build/hello.ua (compiled by uvoc)"
cat build/hello.ua
echo "--- running"
build/bin/uvorun "${1:-examples/hello.u}"
