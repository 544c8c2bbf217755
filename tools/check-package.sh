#!/usr/bin/env bash
# Installs the built libraries into a fresh prefix, checks that the installed headers
# need no Qt and no private header, then builds the example against that prefix alone
# and runs it for a moment. Usage: check-package.sh <build dir> <examples dir>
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
# Only the Qt widget's header is for Qt programs.
if grep -l -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$include"/*.h |
    grep -v '/QalixWidget\.h$'; then
    echo "these installed headers include Qt"
    status=1
fi
[ $status -eq 0 ] || exit 1

launcher=()
[ -n "${CXX_LAUNCHER:-}" ] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CXX_LAUNCHER")
cmake -S "$examples" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
    "${launcher[@]}" >/dev/null
cmake --build "$work/build" -j 2
QT_QPA_PLATFORM=offscreen timeout 30 "$work/build/qtexample" --quit-after 500
rm -rf "$work"
echo "package: installed, example built against it and run"
