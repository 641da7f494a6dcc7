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

for _ in $(seq 50); do
  [[ $(app_window_count) -ge 1 ]] && break
  sleep 0.1
done
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 8) || fail "no editor window"
sleep 0.3

# The menu "バージョン" is the third of the menu bar; its one item opens the box.
open_about() {
  xdotool windowfocus --sync "$editor"
  xdotool key alt
  sleep 0.2
  xdotool key Right Right Down
  sleep 0.3
  xdotool key Return
  wait_for_window "$about_name" 5
}

about=$(open_about) || fail "the about box did not open from the menu"
title=$(xprop -id "$about" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[[ $title == 'Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報' ]] || fail "about box caption is '$title'"
sleep 0.3
xdotool key Escape
wait_until_gone "$about_name" 5 || fail "Esc did not close the about box"
xdotool search --onlyvisible --name '^Rilo HTML$' >/dev/null || fail "the editor window went with it"

about=$(open_about) || fail "the about box did not open a second time"
xdotool windowfocus --sync "$editor"
xdotool key ctrl+e
wait_until_gone '^Rilo HTML$' 5 || fail "Ctrl+E did not close the editor window"
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended with the about box open"
xdotool search --onlyvisible --name "$about_name" >/dev/null || fail "the about box closed with the editor"

xdotool windowfocus --sync "$about"
xdotool key Escape
wait_for_exit 10 || fail "closing the last window did not end the program"
echo "about journey passed"
