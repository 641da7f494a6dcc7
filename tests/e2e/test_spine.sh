#!/usr/bin/env bash
# Start the editor, see the splash, close it with a key, type into the editor
# window, switch the wrap mode and close with Ctrl+E: Cancel to the save
# question keeps the window and its text, No ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_app "$bin"

# The splash: a window without a title, and no editor window yet.
wait_for_app_windows 1 5 || fail "no splash window"
xdotool search --onlyvisible --name '^Rilo HTML$' >/dev/null 2>&1 && fail "editor shown before the splash closed"

xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 5) || fail "the editor window did not come up after a key"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool windowfocus --sync "$editor"

# The typed text is all the box holds: the key that closed the splash went
# nowhere else (it would stand as a space in front).
xdotool type --delay 30 'hello <b>'
xdotool key Return
xdotool type --delay 30 'world'
xdotool key ctrl+a ctrl+c
if ! wait_for_clipboard $'hello <b>\r\nworld'; then
  [[ $(clipboard) == ' '* ]] && fail "the splash key reached the editor: '$(clipboard)'"
  fail "typed text not in the box: '$(clipboard)'"
fi

# Wrap mode: the third item of the third menu.
open_menu 3
pick_menu_item 3
xdotool type --delay 30 'X'
xdotool key ctrl+a ctrl+c
wait_for_clipboard $'Xhello <b>\r\nworld' || fail "after the wrap toggle the text is '$(clipboard)'"

# Cancel (Esc) to the save question: the window stays and still takes keys.
xdotool key ctrl+e
question=$(wait_for_save_question) || fail "Ctrl+E on the edited document did not ask whether to save it"
xdotool windowfocus --sync "$question" key Escape
wait_until_gone "^$SAVE_QUESTION\$" 5 || fail "Esc did not close the save question"
{ xdotool windowfocus --sync "$editor" && xdotool key ctrl+End && xdotool type --delay 30 'Z' &&
  xdotool key ctrl+a ctrl+c; } 2>/dev/null || fail "the editor window went on Cancel"
wait_for_clipboard $'Xhello <b>\r\nworldZ' || fail "after Cancel the text is '$(clipboard)'"

close_without_saving
echo "spine journey passed"
