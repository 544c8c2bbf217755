# Scene for the gallery, sourced by tools/demo.sh: the window as it opens, the hint of a
# palette button, the palette with a filter typed in, then cleared with Esc, and a button
# copied by a Ctrl+drag (the picture in flight, then the copy in place).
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
