#!/usr/bin/env bash
# windemo as a user drives it under a window manager: New, maximise the child, New, then
# the tool bar's grip dragged out into the client area, several times over. Each time its
# floating window must be mapped; dropped by its title onto the control bar it docks
# again. Exits 77 (skipped) when a tool is missing. Waits are generous: under the
# sanitizers on a busy machine a window may take seconds to appear.
set -euo pipefail
program=$1
attempts=${ATTEMPTS:-12}
for tool in Xvfb openbox xdotool xwininfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "line $LINENO failed: $BASH_COMMAND" >&2' ERR

wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}
visible_window() { xdotool search --onlyvisible --name "$1" | head -1 | grep .; }
# What the program itself said (a sanitizer's report, say) goes with the failure.
fail() {
    echo "$*" >&2
    tail -40 "$work/program.log" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 20 test -s "$work/display"
export DISPLAY=:$(head -1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

unset QT_QPA_PLATFORM
"$program" 2>"$work/program.log" &
pids+=($!)
wait_for 60 visible_window "MDI Prototype" || fail "no window of $program"
sleep 1
win=$(visible_window "MDI Prototype")
xdotool windowactivate --sync "$win"
toolbar_y=35 # the tool bar's row, under the menu bar
# New, maximise the child through the window bar's pop-up menu, New.
xdotool key --window "$win" --delay 150 alt+f Return
sleep 0.4
xdotool mousemove --window "$win" 62 61 click 3
sleep 0.5
xdotool key --delay 120 Down Down Down Down Return
sleep 0.5
xdotool key --window "$win" --delay 150 alt+f Return
sleep 0.6

for attempt in $(seq "$attempts"); do
    xdotool mousemove --window "$win" 5 $toolbar_y mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove --window "$win" $((100 + step * 30)) $((toolbar_y + 200 + step * 20))
        sleep 0.1
    done
    xdotool mouseup 1
    wait_for 20 visible_window "^ToolBar" || fail "attempt $attempt: the floating tool bar was not mapped"
    floating=$(visible_window "^ToolBar")
    x=$(xwininfo -id "$floating" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$floating" | awk '/Absolute upper-left Y/ {print $4}')
    # By its title bar, just above the client, onto the control bar.
    xdotool mousemove $((x + 60)) $((y - 9)) mousedown 1
    sleep 0.2
    for step in 1 2 3 4 5; do
        xdotool mousemove $((x + 60)) $((y - 9 - step * 50))
        sleep 0.15
    done
    xdotool mousemove --window "$win" 200 $toolbar_y
    sleep 0.3
    xdotool mouseup 1
    wait_for 20 sh -c '! xdotool search --onlyvisible --name "^ToolBar" | grep -q .' ||
        fail "attempt $attempt: the tool bar did not dock again"
    sleep 0.3
done
echo "the floating tool bar was mapped $attempts times out of $attempts"
