#!/usr/bin/env bash
# Start the editor, see the splash, close it with a key, type into the editor
# window, switch the wrap mode and close with Ctrl+E.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_app "$bin"

# The splash: a window without a title, and no editor window yet.
for _ in $(seq 50); do
  [[ $(app_window_count) -ge 1 ]] && break
  sleep 0.1
done
[[ $(app_window_count) -ge 1 ]] || fail "no splash window"
xdotool search --onlyvisible --name '^Rilo HTML$' >/dev/null 2>&1 && fail "editor shown before the splash closed"

xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 5) || fail "the editor window did not come up after a key"
sleep 0.3
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool windowfocus --sync "$editor"

# The key that closed the splash went nowhere else.
xdotool key ctrl+a ctrl+c
sleep 0.2
[[ -z $(clipboard) ]] || fail "the splash key reached the editor: '$(clipboard)'"

xdotool type --delay 30 'hello <b>'
xdotool key Return
xdotool type --delay 30 'world'
xdotool key ctrl+a ctrl+c
sleep 0.2
[[ $(clipboard | od -An -tx1 | tr -d ' \n') == $(printf 'hello <b>\r\nworld' | od -An -tx1 | tr -d ' \n') ]] ||
  fail "typed text not in the box: '$(clipboard)'"

# Wrap mode: Alt reaches the menu bar; the third item of the second menu.
xdotool key alt
sleep 0.2
xdotool key Right Down
sleep 0.3
xdotool key Down Down Return
sleep 0.3
xdotool type --delay 30 'X'
xdotool key ctrl+a ctrl+c
sleep 0.2
[[ $(clipboard | tr -d '\r') == $(printf 'Xhello <b>\nworld') ]] ||
  fail "after the wrap toggle the text is '$(clipboard)'"

xdotool key ctrl+e
# A modified document: answer the save question, if it is asked, with No.
sleep 0.5
if ! wait_for_exit 2; then
  xdotool key Tab space
  wait_for_exit 10 || fail "the program did not end after Ctrl+E"
fi
echo "spine journey passed"
