# Scene for the gallery, sourced by tools/demo.sh: the window as it opens, the hint of a
# palette button, the palette with a filter typed in, then cleared with Esc, a button
# copied by a Ctrl+drag (the picture in flight, then the copy in place), a button moved
# with Alt+Down and the move taken back with Ctrl+Z, and, after closing, a second start
# that finds the palette as it was left.
win=$(window_of Gallery)
shot gallery
# A button of the palette, left until its hint shows: the window's ShowHint reaches it.
xdotool mousemove --window "$win" 220 60
sleep 0.3
xdotool mousemove --window "$win" 222 62
sleep 2
shot gallery-hint
# A click into the palette's first category gives it the focus; then a filter is typed.
xdotool mousemove --window "$win" 80 60 click 1
sleep 0.3
xdotool type --window "$win" --delay 120 "soft br"
sleep 0.5
shot gallery-filter
xdotool key --window "$win" BackSpace BackSpace BackSpace
sleep 0.3
shot gallery-filter-shortened
xdotool key --window "$win" Escape
sleep 0.5
shot gallery-filter-cleared
# The second button of the first category, dragged with Ctrl down to the third row.
xdotool mousemove --window "$win" 220 60 mousedown 1
sleep 0.2
xdotool mousemove --window "$win" 215 70
sleep 0.2
xdotool keydown ctrl
xdotool mousemove --window "$win" 200 90
sleep 0.2
xdotool mousemove --window "$win" 80 104
sleep 0.5
shot gallery-copy-drag
xdotool mouseup 1
xdotool keyup ctrl
sleep 0.5
shot gallery-copied
# The first button, moved one place on with Alt+Down, then the move taken back.
xdotool mousemove --window "$win" 80 60 click 1
sleep 0.3
xdotool key --window "$win" alt+Down
sleep 0.5
shot gallery-keyboard-move
xdotool key --window "$win" ctrl+z
sleep 0.5
shot gallery-undo
# Made again and carried three places further; then the window is closed as a user
# closes it, which keeps the arrangement.
xdotool key --window "$win" ctrl+shift+z alt+Down alt+Down alt+Down
sleep 0.3
shot gallery-rearranged
xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "${pids[-1]}" 2>/dev/null || break; sleep 0.1; done
wait "${pids[-1]}" 2>/dev/null || true
# The second start reads the arrangement back from the settings file.
"$build/gallery/gallery" &
pids[${#pids[@]}-1]=$!
win=$(window_of Gallery)
shot gallery-arrangement-kept
