#!/usr/bin/env bash
# One editor a user and display: a later start hands its file to the editor
# that runs and ends with 0, showing nothing; after the editor was killed,
# the next start replaces its socket; two starts at the same moment leave one
# editor; --help answers without reaching the editor.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

files=$E2E_TMP/files
mkdir -p "$files"
printf '<p>a</p>\n' >"$files/a.html"
printf '<p>b</p>\n' >"$files/b c.html"
cd "$files"
start_x

regex_quote() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }
caption_of() { echo "^$(regex_quote "$files/$1") - Rilo Java\$"; }

# later_start ARGS...: the program started again as start_app starts it, in
# the foreground; its status goes into $LATER_STATUS, and it fails the test
# when it does not end within ten seconds.
later_start() {
  LATER_STATUS=0
  HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP" XDG_STATE_HOME="$E2E_TMP/state" QT_QPA_PLATFORM=xcb \
    timeout 10 "$copy" "$@" >"$E2E_TMP/later.log" 2>&1 || LATER_STATUS=$?
  [[ $LATER_STATUS -ne 124 ]] || fail "a later start did not end"
}

# The number of processes of the program that are still there.
editor_processes() { pgrep -c -f "^$E2E_TMP/bin/" || true; }
one_process() { [[ $(editor_processes) -eq 1 ]]; }

start_app "$bin" a.html
# start_app runs a copy of the program; the later starts run the same copy.
copy=$E2E_TMP/bin/$(basename "$bin")
editor=$(wait_for_editor "$(caption_of a.html)") || fail "no editor for a.html"

later_start "b c.html"
[[ $LATER_STATUS -eq 0 ]] || fail "the later start ended with $LATER_STATUS"
wait_for_window "$(caption_of "b c.html")" 10 >/dev/null || fail "the running editor did not open b c.html"
[[ $(window_id "$(caption_of "b c.html")") == "$editor" ]] || fail "b c.html is not in the first window"
kill -0 "$APP_PID" || fail "the first editor ended"
[[ $(editor_processes) -eq 1 ]] || fail "$(editor_processes) processes of the program run"
echo "ok: a later start opens its file in the running editor"

later_start --help
[[ $LATER_STATUS -eq 0 ]] && grep -q '^Usage: rilo-html' "$E2E_TMP/later.log" || fail "--help did not answer"
sleep 0.5
window_id "$(caption_of "b c.html")" >/dev/null || fail "--help reached the editor"
echo "ok: --help answers without reaching the editor"

kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
wait_until_gone 'Rilo' 10 || fail "the killed editor's window stayed"
ls "$E2E_TMP"/rilo-html-*[^k] >/dev/null 2>&1 || fail "the killed editor left no socket behind"
start_app "$copy" a.html
wait_for_editor "$(caption_of a.html)" >/dev/null || fail "no editor after the killed one"
later_start "b c.html"
[[ $LATER_STATUS -eq 0 ]] || fail "the later start ended with $LATER_STATUS"
wait_for_window "$(caption_of "b c.html")" 10 >/dev/null || fail "the new editor did not take b c.html"
[[ $(editor_processes) -eq 1 ]] || fail "$(editor_processes) processes of the program run"
echo "ok: the socket of a killed editor is replaced"

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
wait_until_gone 'Rilo' 10 || fail "the editor's window stayed after it was ended"
later_start --version # leaves nothing running, and starts no editor
start_app "$copy" a.html
first=$APP_PID
start_app "$copy" "b c.html"
second=$APP_PID
APP_PID=$first
poll 15 one_process || fail "$(editor_processes) processes after two starts at once"
for pid in "$first" "$second"; do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "the start that handed over ended with $status"
  else
    APP_PID=$pid
  fi
done
wait_for_editor ' - Rilo Java$' >/dev/null || fail "no editor after two starts at once"
[[ $(xdotool search --onlyvisible --name ' - Rilo Java$' | wc -l) -eq 1 ]] || fail "more than one editor window"
echo "ok: two starts at the same moment leave one editor"
# Ended here, so that it has written its settings before the folder goes.
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=
echo "PASS"
