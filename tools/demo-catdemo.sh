# Scene for catdemo, sourced by tools/demo.sh: the button group tab as the program
# opens, then the category buttons tab, then the same tab after real input: the third
# category folded by a click on its header, a button selected by a click and another
# under the pointer.
win=$(window_of Demo)
shot catdemo-buttongroups
# The second tab sits right of the first one, in the top row of the page control.
xdotool mousemove --window "$win" 150 10 click 1
sleep 1
shot catdemo-categories
# Window coordinates of the layout the description gives (first category open).
xdotool mousemove --window "$win" 182 293 click 1
sleep 0.3
xdotool mousemove --window "$win" 59 79 click 1
sleep 0.3
xdotool mousemove --window "$win" 159 103
sleep 0.5
shot catdemo-categories-input

# --- Bold captions, the selected tab and the keyboard focus ---
# Back on the first tab; Tab gives the right group the focus first.
xdotool mousemove --window "$win" 40 10 click 1
sleep 0.5
xdotool key --window "$win" Tab
sleep 0.5
shot catdemo-bold-captions
