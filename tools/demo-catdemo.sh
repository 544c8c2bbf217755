# Scene for catdemo, sourced by tools/demo.sh: the button group tab as the program
# opens, then the category buttons tab.
win=$(window_of Demo)
shot catdemo-buttongroups
# The second tab sits right of the first one, in the top row of the page control.
xdotool mousemove --window "$win" 150 10 click 1
sleep 1
shot catdemo-categories

# --- Bold captions, the selected tab and the keyboard focus ---
# Back on the first tab; Tab gives the right group the focus first.
xdotool mousemove --window "$win" 40 10 click 1
sleep 0.5
xdotool key --window "$win" Tab
sleep 0.5
shot catdemo-bold-captions
