#!/usr/bin/env bash
# SIGTERM and SIGHUP end the program as Exit does, with no question asked,
# also while one is up: st.dat is written, an unedited document leaves
# nothing behind, and an edited one is kept as a recovery copy in the state
# folder while its file stays as it was. The next start offers the copies
# and removes none.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

recovery="$E2E_TMP/state/rilo-html/recovery"
page="$E2E_TMP/ページ.html"
printf '<html>\r\n<p>\x82\xa0</p>\r\n</html>\r\n' >"$page"
cp "$page" "$E2E_TMP/original"

# st.dat written since the marker was touched.
settings_written() {
  [[ -n $(find "$E2E_TMP" -name st.dat -newer "$E2E_TMP/marker" -print -quit) ]]
}

# end_with SIGNAL: sends it to the program, which must end at once with
# status 0 and have written st.dat as at Exit.
end_with() {
  touch "$E2E_TMP/marker"
  sleep 1 # so that a file written after the marker is newer than it
  kill -s "$1" "$APP_PID"
  wait_for_exit 10 || fail "SIG$1 did not end the program"
  [[ $APP_STATUS -eq 0 ]] || fail "after SIG$1 the program ended with status $APP_STATUS"
  settings_written || fail "SIG$1 ended the program without writing st.dat"
}

copies() { find "$recovery" -maxdepth 1 -name '*.rilo-recovery' 2>/dev/null | sort; }

start_x

# Unedited: no copy, no recovery folder, the file as it was.
start_app "$bin" "$page"
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window"
end_with TERM
[[ ! -e $recovery ]] || fail "an unedited document left a recovery folder: $(ls -la "$recovery")"
cmp "$page" "$E2E_TMP/original" || fail "the file changed"

# Edited: SIGTERM writes the copy, and leaves the file alone.
start_app "$bin" "$page"
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window the second time"
xdotool windowfocus --sync "$editor"
wait_for_focus "$editor" || fail "the editor did not take the keyboard"
xdotool key ctrl+End
xdotool type --delay 50 'typed'
# With no copy in the folder, the start said nothing.
no_window "^$SAVE_QUESTION\$" || fail "a notice came up with no copy to name"
end_with TERM
cmp "$page" "$E2E_TMP/original" || fail "SIGTERM changed the file"
mapfile -t found < <(copies)
[[ ${#found[@]} -eq 1 ]] || fail "expected one recovery copy, found ${#found[@]}"
copy=${found[0]}
[[ $(basename "$copy") == ページ.html.*.rilo-recovery ]] || fail "copy named $(basename "$copy")"
[[ $(stat -c %a "$recovery") == 700 ]] || fail "recovery folder mode $(stat -c %a "$recovery")"
[[ $(stat -c %a "$copy") == 600 ]] || fail "recovery copy mode $(stat -c %a "$copy")"
head -c 18 "$copy" | cmp -s - <(printf '\x89RILO-RECOVERY\r\n\x1a\n') || fail "the copy lacks its mark"
grep -aq '^encoding: Shift_JIS$' "$copy" || fail "the copy does not name the encoding"
grep -aq '^line-end: CRLF$' "$copy" || fail "the copy does not name the line ends"
# The text, in UTF-8 after the header, with what was typed at its end.
[[ $(sed -n '/^$/,$p' "$copy" | tail -c +2) == $'<html>\r\n<p>あ</p>\r\n</html>\r\ntyped' ]] ||
  fail "the copy's text is '$(sed -n '/^$/,$p' "$copy")'"

# The next start offers the copy in the recovery window; Escape is 後で,
# which keeps it for another start.
start_app "$bin"
editor=$(wait_for_editor "^Rilo HTML\$") || fail "no editor window without a file"
offer=$(wait_for_window "^文書の復元\$" 20) || fail "the copy found was not offered at start"
xdotool windowfocus --sync "$offer" key Escape
wait_until_gone "^文書の復元\$" 5 || fail "the recovery window stayed after 後で"

# SIGHUP over a new document while the save question waits for an answer:
# the question cannot be answered, so it ends as well; a second copy, named
# as untitled, and none removed.
xdotool windowfocus --sync "$editor"
wait_for_focus "$editor" || fail "the editor did not take the keyboard after the notice"
xdotool type --delay 50 'new text'
xdotool key ctrl+e
wait_for_save_question >/dev/null || fail "Ctrl+E on the new document did not ask"
end_with HUP
mapfile -t found < <(copies)
[[ ${#found[@]} -eq 2 ]] || fail "expected two recovery copies, found ${#found[@]}"
[[ -n $(find "$recovery" -name '無題.*.rilo-recovery') ]] || fail "no copy of the new document"
[[ -e $copy ]] || fail "the first copy was removed"
grep -aq 'new text' "$(find "$recovery" -name '無題.*.rilo-recovery')" || fail "the new document's text is not in its copy"
echo "PASS"
