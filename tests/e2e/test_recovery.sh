#!/usr/bin/env bash
# Nothing typed is lost: the editor is killed (kill -9) a few seconds after
# an edit; the next start offers the document, 復元 shows the text as it was,
# modified, and saving writes it in the file's own encoding and line ends,
# leaving no recovery file behind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

recovery="$E2E_TMP/state/rilo-html/recovery"
copies() { find "$recovery" -maxdepth 1 -name '*.rilo-recovery' 2>/dev/null | sort; }
has_copies() { [[ -n $(copies) ]]; }
page="$E2E_TMP/ページ.html"
printf '<p>\x82\xa0</p>\n' >"$page"

start_x
start_app "$bin" "$page"
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window named after the file"
xdotool windowfocus --sync "$editor"
wait_for_focus "$editor" || fail "the editor did not take the keyboard"
xdotool key ctrl+End
xdotool type --delay 50 'typed'
# A pause in typing writes the recovery file.
poll 10 has_copies || fail "no recovery file after a pause in typing"
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
mapfile -t found < <(copies)
[[ ${#found[@]} -eq 1 ]] || fail "expected one recovery file, found ${#found[@]}"
[[ $(stat -c %a "${found[0]}") == 600 ]] || fail "recovery file mode $(stat -c %a "${found[0]}")"

# 復元, the default button, opens the document as it was, modified.
start_app "$bin"
wait_for_editor "^Rilo HTML\$" >/dev/null || fail "no editor window without a file"
offer=$(wait_for_window "^文書の復元\$" 20) || fail "the recovery file was not offered"
xdotool windowfocus --sync "$offer" key Return
wait_until_gone "^文書の復元\$" 5 || fail "the recovery window stayed after 復元"
editor=$(wait_for_window "^$(sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$page") - Rilo Java\$" 10) ||
  fail "the restored document does not name its file"
xdotool windowfocus --sync "$editor"
wait_for_focus "$editor" || fail "the editor did not take the keyboard after 復元"
xdotool key ctrl+a ctrl+c
wait_for_clipboard $'<p>あ</p>\ntyped' || fail "the restored text is '$(clipboard)'"

# Modified: Ctrl+E asks; Yes saves it in Shift_JIS with LF.
xdotool key ctrl+e
question=$(wait_for_save_question 20) || fail "the restored document did not count as modified"
xdotool windowfocus --sync "$question" key Return
wait_for_exit 10 || fail "the program did not end after the save"
cmp "$page" <(printf '<p>\x82\xa0</p>\ntyped') || fail "the saved file is '$(od -c "$page")'"
[[ -z $(copies) ]] || fail "a recovery file was left after the save: $(copies)"
echo "PASS"
