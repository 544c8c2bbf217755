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
