#!/usr/bin/env bash
# Starts the demonstration programs. With a display they open as usual; without one
# they run under Xvfb, each scene is driven with xdotool and saved as a screenshot, and
# Qt Designer with the plugin is shown too: its widget box, and a widget dropped on a form.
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
work=$(mktemp -d)
# Settings the programs keep between runs (gallery's palette) live in a scratch place for
# this run only: nothing left by an earlier run is read, nothing of the user's is touched.
export XDG_CONFIG_HOME=$work/config
pids=()
# Last started, first ended: a program ends before the window manager and the server
# under it, so no program ever loses its connection to the display.
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# Runs the command until it succeeds, for at most the given number of seconds.
wait_for() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "demo: no $what within ${seconds}s" >&2
    return 1
}

# A free display chosen by the server, which names it once it accepts connections, so
# that runs side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for "X server" 20 test -s "$work/display"
export DISPLAY=:$(head -1 "$work/display")
# A window manager gives the windows their frames and title bars; without one they show
# bare and the screenshots lack them.
if command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    wait_for "window manager" 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
else
    echo "no window manager (openbox) found: windows are shown without frames" >&2
fi

shot() { import -window root "$shots/$1.png"; echo "saved $shots/$1.png"; }
# The first visible window whose name matches, once it is mapped.
visible_window() { xdotool search --onlyvisible --name "$1" | head -1 | grep .; }
# Mapped, then given a moment for its first paint.
window_of() {
    wait_for "window named \"$1\"" 30 visible_window "$1"
    sleep 0.5
    visible_window "$1"
}

for p in "${programs[@]}"; do
    "$build/$p/$p" &
    pids+=($!)
    if [ -f "tools/demo-$p.sh" ]; then
        # shellcheck source=/dev/null
        . "tools/demo-$p.sh"
    else
        window_of . >/dev/null
        shot "$p"
    fi
    kill "${pids[-1]}" 2>/dev/null || true
    wait "${pids[-1]}" 2>/dev/null || true
    unset 'pids[-1]'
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

# The Qt example with the engine's controls, in a dark palette.
if [ -x "$build/examples/qtexample" ]; then
    "$build/examples/qtexample" --dark &
    pid=$!
    window_of "Qalix controls in a Qt window" >/dev/null
    shot examples-qtexample-dark
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
fi

# gallery on a dense screen (twice the pixels each way), then in a dark desktop palette,
# each with its palette as built, not as the scene above left it.
if [ -x "$build/gallery/gallery" ]; then
    export XDG_CONFIG_HOME=$work/config-as-built
    for scene in "scale2:QT_SCALE_FACTOR=2" "dark:--dark-palette"; do
        name=${scene%%:*} setting=${scene#*:}
        if [ "$name" = scale2 ]; then
            env "$setting" "$build/gallery/gallery" &
        else
            "$build/gallery/gallery" "$setting" &
        fi
        pid=$!
        # Twice the size is larger than the screen: its top left corner shows.
        xdotool windowmove "$(window_of Gallery)" 0 0
        sleep 0.5
        shot "gallery-$name"
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
    done
fi

# Qt Designer with the plugin: the widget box filtered to the plugin's group, then a button
# group dropped on an empty form, with its properties in the property editor. Designer
# keeps its settings in a scratch folder, so that it starts in its default layout.
designer=/usr/lib/qt6/bin/designer
if [ -x "$designer" ] && [ -d "$build/plugins/designer" ]; then
    cat >"$work/form.ui" <<'FORM'
<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>
 </widget>
</ui>
FORM
    XDG_CONFIG_HOME=$work/config QT_PLUGIN_PATH=$build/plugins "$designer" "$work/form.ui" &
    pid=$!
    win=$(window_of "Qt Designer")
    sleep 1
    # The widget box's filter, at the top of the dock on the left.
    xdotool mousemove --window "$win" 128 90 click 1
    xdotool type --delay 50 Qalix
    sleep 0.5
    shot designer-widget-box
    # QalixButtonGroup, the group's first entry, dragged onto the form.
    xdotool mousemove --window "$win" 80 134 mousedown 1
    for step in "90 140" "120 150" "200 160" "300 160" "330 170"; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$win" $step
        sleep 0.15
    done
    xdotool mouseup 1
    sleep 0.5
    # Its own properties: those with "Button" in their name.
    xdotool mousemove --window "$win" 970 348 click 1
    xdotool type --delay 40 Button
    sleep 0.5
    shot designer-form
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
fi
