#!/usr/bin/env bash
# The writing aids in a real window: Enter keeps the indentation of the line,
# Alt and the mouse select a column that typing fills line by line, and
# Ctrl+wheel zooms the text until Ctrl+0 brings it back, all without a byte
# of st.dat changing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The program in a folder of its own, with its settings folder beside it.
app_dir="$E2E_TMP/app"
mkdir -p "$app_dir/rilo"
cp "$1" "$app_dir/"
cp "$(dirname "$0")/../../data/st.dat" "$app_dir/rilo/st.dat"
bin="$app_dir/$(basename "$1")"
settings="$app_dir/rilo/st.dat"
# Where the text stands in the window with the starter settings' font, in
# pixels: the first line's middle, a point in its first column, a line's
# height, and the top of the text area.
TEXT_LEFT=4 TEXT_TOP=54 LINE_HEIGHT=21 AREA_TOP=44

start_x

# A first run that only opens and closes writes st.dat as the program keeps
# it; the second, which zooms, must leave the same bytes.
start_app "$bin"
editor=$(wait_for_editor '^Rilo HTML$') || fail "the editor window did not come up"
xdotool windowfocus --sync "$editor" key ctrl+e
wait_for_exit 10 || fail "the program did not end at Ctrl+E"
cp "$settings" "$E2E_TMP/st.dat.before"

start_app "$bin"
editor=$(wait_for_editor '^Rilo HTML$') || fail "the editor window did not come up again"
xdotool windowfocus --sync "$editor"

document_is() {
  xdotool key ctrl+a ctrl+c
  wait_for_clipboard "$1"
}

# Enter after an indented line.
xdotool type --delay 30 '    <li>x</li>'
xdotool key Return
xdotool type --delay 30 'y'
document_is $'    <li>x</li>\r\n    y' || fail "Enter after an indented line gave '$(clipboard)'"

# Three lines, and a column selected over them with Alt and the mouse, from
# the start of the first line to that of the third.
xdotool key ctrl+a
xdotool type --delay 30 'abc'
xdotool key Return
xdotool type --delay 30 'abc'
xdotool key Return
xdotool type --delay 30 'abc'
xdotool key Return
xdotool type --delay 30 'abc'
eval "$(xdotool getwindowgeometry --shell "$editor")"
left=$((X + TEXT_LEFT)) top=$((Y + TEXT_TOP))
xdotool mousemove "$left" "$top" keydown alt mousedown 1
xdotool mousemove "$left" $((top + 2 * LINE_HEIGHT)) sleep 0.2 mouseup 1 keyup alt
xdotool type --delay 30 'x'
document_is $'xabc\r\nxabc\r\nxabc\r\nabc' || fail "typing into the column gave '$(clipboard)'"

# Ctrl and the wheel over the text make it larger; Ctrl+0 brings it back.
# The first two lines; the caret blinks on the last.
text_area() {
  import -window "$editor" -crop 400x$((2 * LINE_HEIGHT))+0+$AREA_TOP +repage "$E2E_TMP/$1.png"
}
xdotool key ctrl+End
text_area plain
xdotool mousemove $((left + 100)) $((top + 10)) keydown ctrl click 4 click 4 keyup ctrl
sleep 0.5
text_area zoomed
compare -metric AE "$E2E_TMP/plain.png" "$E2E_TMP/zoomed.png" null: 2>/dev/null &&
  fail "Ctrl+wheel left the text as it was"
xdotool key ctrl+0
sleep 0.5
text_area back
compare -metric AE "$E2E_TMP/plain.png" "$E2E_TMP/back.png" null: 2>/dev/null ||
  fail "Ctrl+0 did not bring the text back to its size"
# And the menu's keys: Ctrl++ larger, Ctrl+- as it was.
xdotool key ctrl+plus
sleep 0.5
text_area larger
compare -metric AE "$E2E_TMP/plain.png" "$E2E_TMP/larger.png" null: 2>/dev/null &&
  fail "Ctrl++ left the text as it was"
xdotool key ctrl+minus
sleep 0.5
text_area smaller
compare -metric AE "$E2E_TMP/plain.png" "$E2E_TMP/smaller.png" null: 2>/dev/null ||
  fail "Ctrl+- did not undo Ctrl++"

close_without_saving
cmp -s "$settings" "$E2E_TMP/st.dat.before" || fail "st.dat changed after zooming"
echo "writing aids journey passed"
