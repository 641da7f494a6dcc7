#!/usr/bin/env bash
# Open the about box from the menu, close it with Esc; open it again, close
# the editor window and see the box stay until it is closed, which ends the
# program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1
export LC_ALL=C.UTF-8
about_name='^Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報$'

start_x
start_app "$bin"

wait_for_app_windows 1 5 || fail "no splash window"
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 8) || fail "no editor window"

# The menu "バージョン" is the fifth of the menu bar; its one item opens the box,
# which takes the keyboard.
open_about() {
  local id
  xdotool windowfocus --sync "$editor"
  open_menu 5
  pick_menu_item 1
  id=$(wait_for_window "$about_name" 5) || return 1
  wait_for_focus "$id" 5 || return 1
  echo "$id"
}

about=$(open_about) || fail "the about box did not open from the menu with the keyboard"
title=$(xprop -id "$about" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[[ $title == 'Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報' ]] || fail "about box caption is '$title'"
xdotool key Escape
wait_until_gone "$about_name" 5 || fail "Esc did not close the about box"
xdotool search --onlyvisible --name '^Rilo HTML$' >/dev/null || fail "the editor window went with it"

# The empty document is not edited: Ctrl+E closes its window without asking.
about=$(open_about) || fail "the about box did not open a second time"
xdotool windowfocus --sync "$editor"
xdotool key ctrl+e
if ! wait_until_gone '^Rilo HTML$' 5; then
  xdotool search --onlyvisible --name "^$SAVE_QUESTION\$" >/dev/null 2>&1 &&
    fail "closing the unedited document asked whether to save it"
  fail "Ctrl+E did not close the editor window"
fi
# Nothing shows that the program has decided to stay; it is watched for a
# second, far longer than it takes to end once its last window is gone.
wait_for_exit 1 && fail "the program ended with the about box open"
xdotool search --onlyvisible --name "$about_name" >/dev/null || fail "the about box closed with the editor"

xdotool windowfocus --sync "$about"
xdotool key Escape
wait_for_exit 10 || fail "closing the last window did not end the program"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"
echo "about journey passed"
