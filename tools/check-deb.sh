#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root (dpkg -x, no system change) and builds
# the README's first example against it. The example must start with only the root's
# library folder on the library path, and ldd must find libQalixButtons.so.N there; the
# Designer plugin must find the library by itself.
# Usage: check-deb.sh <build dir> <README.md>
set -euo pipefail
build=$(realpath "$1")
readme=$(realpath "$2")
work=$build/deb-check
rm -rf "$work"
mkdir -p "$work/root" "$work/hello"

cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(ls "$work"/deb/*.deb)
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Depends):'
dpkg -x "$deb" "$work/root"
prefix=$work/root/usr

# The package holds the pieces a developer needs, and nothing of the internals.
status=0
for path in include/QalixButtons/QalixButtonGroup.h include/QalixButtons/Qalix_ButtonGroup.h \
    lib/cmake/QalixButtons/QalixButtonsConfig.cmake share/doc/qalixbuttons/copyright; do
    [ -e "$prefix/$path" ] || { echo "missing from the package: $path"; status=1; }
done
plugin=$(find "$prefix" -path '*/plugins/designer/*.so')
[ -n "$plugin" ] || { echo "no Designer plugin in the package"; status=1; }
if find "$prefix" -name '*.a' | grep .; then echo "static libraries in the package"; status=1; fi
[ $status -eq 0 ] || exit 1
if LD_LIBRARY_PATH= ldd "$plugin" | grep 'not found'; then
    echo "the Designer plugin does not find its libraries"
    exit 1
fi

# The example as the README gives it: its CMakeLists.txt and main.cpp, the first cmake
# and cpp blocks.
awk '/^```cmake$/ && !c {c=1; next} c==1 && /^```$/ {c=2} c==1' "$readme" >"$work/hello/CMakeLists.txt"
awk '/^```cpp$/ && !c {c=1; next} c==1 && /^```$/ {c=2} c==1' "$readme" >"$work/hello/main.cpp"
grep -q find_package "$work/hello/CMakeLists.txt" && grep -q main "$work/hello/main.cpp" ||
    { echo "no example found in $readme"; exit 1; }

launcher=()
[ -n "${CXX_LAUNCHER:-}" ] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CXX_LAUNCHER")
# No run path: the library is found through the library path or not at all.
cmake -S "$work/hello" -B "$work/hello/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_SKIP_RPATH=ON "${launcher[@]}" >/dev/null
cmake --build "$work/hello/build" >/dev/null
hello=$work/hello/build/hello

export LD_LIBRARY_PATH=$prefix/lib
ldd "$hello" | grep -E "libQalixButtons\.so\.[0-9]+ => $prefix/lib/" ||
    { ldd "$hello"; echo "hello does not load libQalixButtons.so.N from the package"; exit 1; }
# It runs until it is ended: a missing library or symbol would end it at once.
set +e
QT_QPA_PLATFORM=offscreen timeout 3 "$hello" >/dev/null
code=$?
set -e
[ $code -eq 124 ] || { echo "hello ended with status $code"; exit 1; }
du -sh "$work/root" | sed 's/\t.*//; s/^/installed size: /'
rm -rf "$work"
echo "package: built, unpacked, the README example built against it and run"
