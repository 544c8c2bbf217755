#!/usr/bin/env bash
# Starts the demonstration programs. With a display they open as usual; without one
# they run under Xvfb, each scene is driven with xdotool and saved as a screenshot.
set -euo pipefail
build=${1:-build}
shots=${SHOTS:-screenshots}
programs=()
for p in windemo catdemo gallery; do
    [ -x "$build/$p/$p" ] && programs+=("$p")
done
[ ${#programs[@]} -gt 0 ] || { echo "no programs built in $build" >&2; exit 1; }

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    for p in "${programs[@]}"; do "$build/$p/$p" & done
    wait
    exit 0
fi

mkdir -p "$shots"
display=${DEMO_DISPLAY:-:77} # a different one lets several runs share a machine
Xvfb $display -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
# A window manager gives the windows their frames and title bars; without one they show
# bare and the screenshots lack them.
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    wm=$!
    trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
    sleep 1
else
    echo "no window manager (openbox) found: windows are shown without frames" >&2
fi

shot() { import -window root "$shots/$1.png"; echo "saved $shots/$1.png"; }
window_of() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

for p in "${programs[@]}"; do
    "$build/$p/$p" &
    pid=$!
    sleep 2
    if [ -f "tools/demo-$p.sh" ]; then
        # shellcheck source=/dev/null
        . "tools/demo-$p.sh"
    else
        shot "$p"
    fi
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
done

# The Qt examples: the window bar over a QMdiArea, its right-click menu, and the palette.
if [ -x "$build/examples/windowbar" ]; then
    "$build/examples/windowbar" &
    pid=$!
    sleep 2
    win=$(window_of "Window bar over a QMdiArea")
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    # The second document's button (buttons are 100 wide, under the 22-pixel menu bar).
    xdotool mousemove --window "$win" 150 $((${MENU_HEIGHT:-22} + 11)) click 1
    sleep 0.5
    shot examples-windowbar
    xdotool mousemove --window "$win" 250 $((${MENU_HEIGHT:-22} + 11)) click 3
    sleep 0.5
    shot examples-windowbar-menu
    xdotool key Escape
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
fi
