#!/usr/bin/env bash
# Change a palette slot in the entry editor, insert it from the palette
# window, close the editor and start it again: the slot, the window's size and
# place, the wrap mode and the font come back from rilo/st.dat beside the program.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The program in a folder of its own, with an empty settings folder beside it.
app_dir="$E2E_TMP/app"
mkdir -p "$app_dir/rilo"
cp "$1" "$app_dir/"
bin="$app_dir/$(basename "$1")"
settings="$app_dir/rilo/st.dat"

# line N of the settings file, without its CR
item() { sed -n "${1}p" "$settings" | tr -d '\r'; }

# Starts the program and closes the splash with a key; the editor window's id
# goes into $editor.
start_editor() {
  start_app "$bin"
  wait_for_app_windows 1 5 || fail "no splash window"
  xdotool key space
  editor=$(wait_for_window '^Rilo HTML$' 5) || fail "no editor window"
  xdotool windowactivate --sync "$editor" 2>/dev/null || true
  xdotool windowfocus --sync "$editor"
}

# Opens the submenu ツールフォーム of the menu 機能 and picks its item N (1 表示, 3 変更).
tool_form_menu() {
  open_menu 3
  open_submenu 5
  pick_menu_item "$1"
}

# The palette window: the window captioned like the editor that is not the editor.
other_editor_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Rilo HTML$' 2>/dev/null); do
    [[ $id != "$1" ]] && { echo "$id"; return 0; }
  done
  return 1
}
palette_window() { poll 5 other_editor_window "$1"; }

# click_slot_0: inserts slot 0 with a click in the palette, which has the
# keyboard when it opens and hands it back to the editor.
click_slot_0() {
  wait_for_focus "$palette" || fail "the palette window did not take the keyboard"
  xdotool mousemove --sync --window "$palette" 30 10 click 1
  wait_for_focus "$editor" || fail "the keyboard did not go back to the editor after the palette click"
}

# document_is TEXT: the whole document, copied, is TEXT.
document_is() {
  xdotool key ctrl+a ctrl+c
  wait_for_clipboard "$1"
}

start_x

# First run: no settings yet.
start_editor
xdotool windowsize --sync "$editor" 700 500
xdotool windowmove --sync "$editor" 90 60

# Wrap mode on: the third item of the menu 機能.
open_menu 3
pick_menu_item 3

# Slot 0 in the entry editor: closing text, label, then the opening text with
# the caret one character before its end.
tool_form_menu 3
entry=$(wait_for_window '^ツールフォーム変更$' 5) || fail "no entry editor"
wait_for_focus "$entry" || fail "the entry editor did not take the keyboard"
xdotool key shift+Tab
xdotool type --delay 30 '</i>'
xdotool key shift+Tab
xdotool type --delay 30 'italic'
xdotool key Tab Tab
xdotool type --delay 30 '<i>'
xdotool key Left Tab space
wait_until_gone '^ツールフォーム変更$' 5 || fail "the entry editor stayed open after 登録"

xdotool windowfocus --sync "$editor"
xdotool type --delay 30 'hello'
xdotool key ctrl+a
tool_form_menu 1
palette=$(palette_window "$editor") || fail "no palette window"
click_slot_0
xdotool type --delay 30 'X'
document_is '<iX>hello</i>' || fail "after the palette click the text is '$(clipboard)'"

geometry=$(xdotool getwindowgeometry "$editor" | grep -E 'Position|Geometry' | sed 's/ (screen.*//')
close_without_saving

[[ -f $settings ]] || fail "no settings file beside the program"
[[ $(wc -l <"$settings") -eq 65 ]] || fail "the settings file has $(wc -l <"$settings") lines"
[[ $(item 10) == ' 1 ' ]] || fail "wrap mode saved as '$(item 10)'"
[[ "$(item 18)|$(item 19)|$(item 20)|$(item 21)" == '<i>|</i>|italic| 1 ' ]] ||
  fail "slot 0 saved as '$(item 18)|$(item 19)|$(item 20)|$(item 21)'"

# A font chosen as the dialog would leave it: name, bold, size.
sed -i '11s/.*/DejaVu Sans\r/; 12s/.*/DejaVu Sans\r/; 13s/.*/True\r/; 15s/.*/ 11 \r/' "$settings"
before=$(cat "$settings")

# Second run: everything comes back.
start_editor
[[ $(xdotool getwindowgeometry "$editor" | grep -E 'Position|Geometry' | sed 's/ (screen.*//') == "$geometry" ]] ||
  fail "window came back as $(xdotool getwindowgeometry "$editor"), not $geometry"
tool_form_menu 1
palette=$(palette_window "$editor") || fail "no palette window on the second run"
click_slot_0
xdotool type --delay 30 'Y'
document_is '<iY></i>' || fail "the kept slot inserted '$(clipboard)'"
close_without_saving

[[ $(cat "$settings" | sed '18,21d') == $(echo "$before" | sed '18,21d') ]] ||
  fail "settings changed between runs: $(diff <(echo "$before") "$settings")"
echo "palette and settings journey passed"
