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
wait_for_app_windows 1 5 || fail "no splash window"
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 5) || fail "the editor window did not come up"
xdotool windowfocus --sync "$editor"

# menu_item N: the N-th item of the menu "機能" (separators not counted).
menu_item() {
  open_menu 3
  pick_menu_item "$1"
}
TAB_KIN=2 ALL_COPY=6 REPLACE=8

# document_is TEXT: All copy puts the document on the clipboard, and it is TEXT.
document_is() {
  menu_item $ALL_COPY
  wait_for_clipboard "$1"
}

menu_item $TAB_KIN
xdotool type --delay 50 '<p'
document_is '<p>' || fail "completion gave '$(clipboard)'"
xdotool type --delay 50 'q'
document_is '<pq>' || fail "the caret was not before '>': '$(clipboard)'"

xdotool key End
xdotool type --delay 50 ' pq pq'
menu_item $REPLACE
replace=$(wait_for_window '^置換$' 5) || fail "the replace dialog did not open"
wait_for_focus "$replace" || fail "the replace dialog did not take the keyboard"
xdotool type --delay 50 'pq'
xdotool key Tab
xdotool type --delay 50 'b'
# From the replacement box: Start, Cancel, then Replace all.
xdotool key Tab Tab Tab space
wait_until_gone '^置換$' 5 || fail "the dialog stayed open after replace all"
xdotool windowfocus --sync "$editor"
document_is '<b> b b' || fail "replace all gave '$(clipboard)'"

# The selection is offered as the primary selection, read when asked for;
# a later selection replaces it.
primary_is() { [[ $(xclip -selection primary -o 2>/dev/null) == "$1" ]]; }
xdotool key ctrl+a
poll 5 primary_is '<b> b b' || fail "select all offered '$(xclip -selection primary -o 2>/dev/null)'"
xdotool key End shift+Left
poll 5 primary_is 'b' || fail "the next selection offered '$(xclip -selection primary -o 2>/dev/null)'"

close_without_saving
echo "typing and search journey passed"
