#!/usr/bin/env bash
# The web author's commands in a real window: F5 shows the page through the
# desktop's opener (a stand-in first on PATH that records its argument), at
# once for the unedited page from the command line and after asking to save
# an edit; Ctrl+Z takes back a palette insertion; Ctrl+S
# saves; Ctrl+G goes to a line; and the next run reopens the page from
# ファイル → 最近使ったファイル.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# The program in a folder of its own, with its settings folder beside it,
# which holds the starter palette.
app_dir="$E2E_TMP/app"
mkdir -p "$app_dir/rilo"
cp "$1" "$app_dir/"
cp "$(dirname "$0")/../../data/st.dat" "$app_dir/rilo/st.dat"
bin="$app_dir/$(basename "$1")"

# The desktop's opener, as the program finds it on PATH.
mkdir -p "$E2E_TMP/fakebin"
cat >"$E2E_TMP/fakebin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$E2E_TMP/opened"
SCRIPT
chmod +x "$E2E_TMP/fakebin/xdg-open"
export PATH="$E2E_TMP/fakebin:$PATH"
# No desktop, so that the opener on PATH is the one asked.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID || true

page="$E2E_TMP/my page.html"
printf '<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r\n' >"$page"
page_url="file://$(dirname "$page")/my%20page.html"

opened_count() { [[ -f $E2E_TMP/opened ]] && wc -l <"$E2E_TMP/opened" || echo 0; }
opened_at_least() { [[ $(opened_count) -ge $1 ]]; }
file_starts_with() { [[ $(head -c "${#1}" "$page") == "$1" ]]; }
document_is() {
  xdotool key ctrl+a ctrl+c
  wait_for_clipboard "$1"
}
focus_editor() {
  xdotool windowactivate --sync "$editor" 2>/dev/null || true
  xdotool windowfocus --sync "$editor"
}

start_x
start_app "$bin" "$page"
wait_for_app_windows 1 10 || fail "no splash window"
xdotool key space
editor=$(wait_for_window 'my page.html - Rilo Java' 10) || fail "no editor window for the page"
focus_editor

# F5 on a page from the command line, which nobody has edited: the opener
# gets its file at once, and the file is as it was.
cp "$page" "$E2E_TMP/original"
xdotool key F5
poll 10 opened_at_least 1 || fail "F5 on the unedited command-line page started no opener"
no_window "^$SAVE_QUESTION\$" || fail "F5 on the unedited command-line page asked a question"
[[ $(head -n1 "$E2E_TMP/opened") == "$page_url" ]] || fail "the opener got '$(head -n1 "$E2E_TMP/opened")'"
cmp "$page" "$E2E_TMP/original" || fail "F5 wrote the unedited page"
focus_editor
xdotool key F5
poll 10 opened_at_least 2 || fail "F5 again started no opener"
no_window "^$SAVE_QUESTION\$" || fail "F5 on an unmodified page asked a question"

# A palette insertion, then Ctrl+Z: the text is as before.
focus_editor
xdotool key ctrl+Home
open_menu 3
open_submenu 5
pick_menu_item 1
palette=
for id in $(xdotool search --onlyvisible --name '^Rilo HTML$' 2>/dev/null); do palette=$id; done
[[ -n $palette ]] || fail "no palette window"
wait_for_focus "$palette" || fail "the palette did not take the keyboard"
xdotool mousemove --sync --window "$palette" 30 10 click 1
wait_for_focus "$editor" || fail "the keyboard did not come back from the palette"
xdotool key ctrl+a ctrl+c
poll 5 eval '[[ $(clipboard) != "<p>one</p>"* ]]' || fail "the palette inserted nothing"
xdotool key ctrl+z
# (The shell drops the final LF of what it reads back.)
document_is $'<p>one</p>\r\n<p>two</p>\r\n<p>three</p>\r' ||
  fail "after Ctrl+Z the text is '$(clipboard)'"

# Ctrl+S writes the edit.
xdotool key ctrl+Home
xdotool type --delay 30 'A'
xdotool key ctrl+s
poll 10 file_starts_with 'A<p>one' || fail "Ctrl+S did not save: $(head -c 40 "$page")"

# F5 on an edited page asks first; OK saves, then shows it.
xdotool type --delay 30 'B'
xdotool key F5
question=$(wait_for_window "^$SAVE_QUESTION\$" 10) || fail "F5 on an edited page asked nothing"
xdotool windowfocus --sync "$question" key Return
poll 10 opened_at_least 3 || fail "the opener was not started after the save"
file_starts_with 'AB<p>one' || fail "F5 did not save first: $(head -c 40 "$page")"
[[ $(sed -n 3p "$E2E_TMP/opened") == "$page_url" ]] || fail "the opener got '$(sed -n 3p "$E2E_TMP/opened")'"

# Ctrl+G 3: the caret at the start of the third line.
focus_editor
xdotool key ctrl+g
dialog=$(wait_for_window '^行へ移動$' 10) || fail "Ctrl+G showed no dialog"
wait_for_focus "$dialog" || fail "the go-to-line dialog did not take the keyboard"
xdotool type --delay 30 '3'
xdotool key Return
wait_until_gone '^行へ移動$' 5 || fail "the dialog stayed after Enter"
wait_for_focus "$editor" || fail "the keyboard did not come back to the editor"
xdotool type --delay 30 'Z'
xdotool key ctrl+s
poll 10 eval '[[ $(sed -n 3p "$page") == "Z<p>three</p>"* ]]' ||
  fail "line 3 after Ctrl+G 3 is '$(sed -n 3p "$page")'"

# A saved page closes without a question; the recent list is kept.
xdotool key ctrl+e
wait_for_exit 10 || fail "the program did not end"
grep -q 'my page.html' "$app_dir/rilo/options.ini" || fail "no recent file kept: $(cat "$app_dir/rilo/options.ini")"

# Next run: ファイル → 最近使ったファイル (its seventh item) → the first entry.
start_app "$bin"
wait_for_app_windows 1 10 || fail "no splash window on the second run"
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 10) || fail "no editor window on the second run"
focus_editor
open_menu 1
open_submenu 7
pick_menu_item 1
wait_for_window 'my page.html - Rilo Java' 10 >/dev/null || fail "the recent entry did not open the page"
focus_editor
document_is "$(cat "$page")" || fail "the page opened as '$(clipboard)'"
xdotool key ctrl+e
wait_for_exit 10 || fail "the program did not end on the second run"
echo "author tools journey passed"
