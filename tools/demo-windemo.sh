# Sourced by tools/demo.sh while windemo runs under Xvfb: opens children through the File
# menu and the tool bar, then shows the window bar's pop-up menu, before and after its
# Auto Size item. Uses $shots, shot and window_of from demo.sh.
win=$(window_of "MDI Prototype")
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
shot windemo-start

# New has no shortcut of its own: File menu, first item.
for _ in 1 2 3 4 5; do
    xdotool key --window "$win" --delay 150 alt+f Return
    sleep 0.4
done
# The tool bar's New button: the first band of the control bar, under the menu bar.
eval "$(xdotool getwindowgeometry --shell "$win")"
menu_height=${MENU_HEIGHT:-22}
xdotool mousemove --window "$win" 24 $((menu_height + 13)) click 1
sleep 0.5
shot windemo-children

# Right-click the window bar's second button (second row of the control bar).
xdotool mousemove --window "$win" $((12 + 150)) $((menu_height + 28 + 11)) click 3
sleep 0.7
shot windemo-popup

# Auto Size is the menu's last item. With eight children the bar then takes two rows,
# and the menu shows the item checked.
xdotool key --delay 150 Up Return
sleep 0.4
for _ in 1 2; do
    xdotool key --window "$win" --delay 150 alt+f Return
    sleep 0.4
done
xdotool mousemove --window "$win" $((12 + 150)) $((menu_height + 28 + 11)) click 3
sleep 0.7
shot windemo-autosize
xdotool key Escape

# --- Arranging, the maximised title and docking the tool bar ---
# The tool bar's buttons are 23 pixels wide from x = 11: Cascade is the seventh, after
# New, Open, Save, Print, a separator and Close.
toolbar_y=$((menu_height + 13))
xdotool mousemove --window "$win" 145 $toolbar_y click 1
sleep 0.5
xdotool mousemove --window "$win" 600 400
shot windemo-cascade

# Maximise the child of the bar's first button through its pop-up menu (title, Restore,
# Minimize, Maximize).
xdotool mousemove --window "$win" $((12 + 50)) $((menu_height + 28 + 11)) click 3
sleep 0.5
xdotool key --delay 120 Down Down Down Down Return
sleep 0.5
echo "maximised title: $(xdotool getwindowname "$win")"
shot windemo-maximised
# New while a child is maximised: the new child opens maximised, the other one is
# restored behind it.
xdotool key --window "$win" --delay 150 alt+f Return
sleep 0.6
echo "title after New: $(xdotool getwindowname "$win")"
shot windemo-new-while-maximised

# Pull the tool bar out by its grip: it follows the pointer and floats above the window,
# and the window bar keeps its place in the row below.
xdotool mousemove --window "$win" 5 $toolbar_y mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove --window "$win" $((100 + step * 30)) $((toolbar_y + 200 + step * 20))
    sleep 0.1
done
xdotool mouseup 1
floating=$(window_of "^ToolBar")
shot windemo-toolbar-floating
# Drag the floating window by its title back onto the control bar: it docks at its place.
# xdotool's window geometry is off under a reparenting window manager, so the title bar
# is found from the client's absolute position, just above it.
float_x=$(xwininfo -id "$floating" | awk '/Absolute upper-left X/ {print $4}')
float_y=$(xwininfo -id "$floating" | awk '/Absolute upper-left Y/ {print $4}')
xdotool mousemove $((float_x + 60)) $((float_y - 9)) mousedown 1
sleep 0.2
for step in 1 2 3 4 5; do
    xdotool mousemove $((float_x + 60)) $((float_y - 9 - step * 50))
    sleep 0.15
done
xdotool mousemove --window "$win" 200 $toolbar_y
sleep 0.3
xdotool mouseup 1
sleep 0.7
shot windemo-toolbar-docked

# Tile the children side by side, then minimise the first through the window bar's
# pop-up menu: its icon keeps its caption though the child was narrow.
xdotool key --window "$win" --delay 150 alt+w Down Down Return
sleep 0.6
xdotool mousemove --window "$win" $((12 + 50)) $((menu_height + 28 + 11)) click 3
sleep 0.5
xdotool key --delay 120 Down Down Down Return
sleep 0.6
shot windemo-tiled-minimised
