# Scene for catdemo, sourced by tools/demo.sh: the button group tab as the program
# opens and the wrapped tooltip of its first long caption, then the category buttons
# tab, then the same tab after real input: the third category folded by a click on its
# header, a button selected by a click and another under the pointer, and the hint of a
# button whose caption does not fit.
win=$(window_of Demo)
shot catdemo-buttongroups
# The first button of the right-hand group, left until its tooltip shows.
xdotool mousemove --window "$win" 370 74
sleep 0.3
xdotool mousemove --window "$win" 372 76
sleep 2
shot catdemo-buttongroup-hint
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
# A button with a caption longer than its face, left until its hint shows.
xdotool mousemove --window "$win" 262 100
sleep 0.3
xdotool mousemove --window "$win" 264 101
sleep 2
shot catdemo-category-hint

# --- Bold captions, the selected tab and the keyboard focus ---
# Back on the first tab; Tab gives the right group the focus first.
xdotool mousemove --window "$win" 40 10 click 1
sleep 0.5
xdotool key --window "$win" Tab
sleep 0.5
shot catdemo-bold-captions
