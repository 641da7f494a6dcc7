#!/usr/bin/env bash
# Turn tag completion on from the menu, type "<" and "p" and see "<p>" with
# the caret before ">", then replace all from the search dialog.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

# A copy of the program in a folder of its own, so that the settings go to the
# private home folder and no earlier run decides whether completion is on.
mkdir -p "$E2E_TMP/bin"
cp "$bin" "$E2E_TMP/bin/rilo-html"

start_x
start_app "$E2E_TMP/bin/rilo-html"
for _ in $(seq 50); do
  [[ $(app_window_count) -ge 1 ]] && break
  sleep 0.1
done
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 5) || fail "the editor window did not come up"
sleep 0.3
xdotool windowfocus --sync "$editor"

# menu_item N: the N-th item of the menu "機能" (separators not counted).
menu_item() {
  xdotool key alt
  sleep 0.2
  xdotool key Right Down
  sleep 0.3
  local i
  for ((i = 1; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 0.3
}
TAB_KIN=2 ALL_COPY=6 REPLACE=8

# The document as All copy puts it on the clipboard.
document() {
  menu_item $ALL_COPY
  clipboard
}

menu_item $TAB_KIN
xdotool type --delay 50 '<p'
[[ $(document) == '<p>' ]] || fail "completion gave '$(clipboard)'"
xdotool type --delay 50 'q'
[[ $(document) == '<pq>' ]] || fail "the caret was not before '>': '$(clipboard)'"

xdotool key End
xdotool type --delay 50 ' pq pq'
menu_item $REPLACE
wait_for_window '^置換$' 5 >/dev/null || fail "the replace dialog did not open"
xdotool type --delay 50 'pq'
xdotool key Tab
xdotool type --delay 50 'b'
# From the replacement box: Start, Cancel, then Replace all.
xdotool key Tab Tab Tab space
wait_until_gone '^置換$' 5 || fail "the dialog stayed open after replace all"
xdotool windowfocus --sync "$editor"
[[ $(document) == '<b> b b' ]] || fail "replace all gave '$(clipboard)'"

xdotool key ctrl+e
sleep 0.5
if ! wait_for_exit 2; then
  xdotool key Tab space
  wait_for_exit 10 || fail "the program did not end after Ctrl+E"
fi
echo "typing and search journey passed"
