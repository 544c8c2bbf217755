#!/usr/bin/env bash
# Starts a program on a display of its own with a window manager, waits for its window,
# closes it as a user does (Alt+F4, which the window manager turns into a close request)
# and expects it to end by itself with status 0. Under the sanitizer build a report or a
# leak at exit makes the status non-zero. Exits 77 (skipped) when a tool is missing.
set -euo pipefail
program=$1
limit=${CLOSE_TIMEOUT:-120}
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

unset QT_QPA_PLATFORM
# Settings a program keeps between runs go to a scratch place: none is read from an
# earlier run, nothing is left in the user's own.
export XDG_CONFIG_HOME=$work/config
"$program" &
app=$!
window=
for _ in $(seq $((limit * 5))); do
    kill -0 "$app" 2>/dev/null || {
        wait "$app" && status=0 || status=$?
        echo "$program ended with status $status before showing a window" >&2
        exit 1
    }
    window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || {
    echo "no window of $program within ${limit}s" >&2
    kill "$app" 2>/dev/null || true
    exit 1
}
# Let it settle (first paint, idle handlers), as a user would before closing.
sleep 2
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4

status=0
for _ in $(seq $((limit * 10))); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "$program did not end within ${limit}s of being closed" >&2
    kill "$app" 2>/dev/null || true
    exit 1
fi
wait "$app" || status=$?
echo "$program ended with status $status"
exit "$status"
