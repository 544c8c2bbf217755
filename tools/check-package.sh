#!/usr/bin/env bash
# Installs the built libraries into a fresh prefix, checks that the installed headers
# need no Qt (but the Qt widgets') and no private header, then builds the examples against
# that prefix alone and runs each for a moment.
# Usage: check-package.sh <build dir> <examples dir>
set -euo pipefail
build=$(realpath "$1")
examples=$(realpath "$2")
work=$build/package-check
rm -rf "$work"
mkdir -p "$work"

cmake --install "$build" --prefix "$work/prefix" >/dev/null

include=$work/prefix/include/QalixButtons
status=0
for header in "$include"/*_p.h "$include"/WindowHost.h; do
    [ -e "$header" ] && { echo "private header installed: $header"; status=1; }
done
# Only the Qt widgets' headers are for Qt programs.
if grep -l -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$include"/*.h |
    grep -v -E '/Qalix(Widget|ButtonGroup|CategoryButtons|WindowBar)\.h$'; then
    echo "these installed headers include Qt"
    status=1
fi
[ $status -eq 0 ] || exit 1

launcher=()
[ -n "${CXX_LAUNCHER:-}" ] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CXX_LAUNCHER")
cmake -S "$examples" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
    "${launcher[@]}" >/dev/null
cmake --build "$work/build" -j 2
for example in buttongroup categorybuttons windowbar qtexample; do
    QT_QPA_PLATFORM=offscreen timeout 30 "$work/build/$example" --quit-after 500 >/dev/null
done
rm -rf "$work"
echo "package: installed, examples built against it and run"
