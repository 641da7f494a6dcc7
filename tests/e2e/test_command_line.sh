#!/usr/bin/env bash
# The command line, one case a row: what the program prints, and how it
# ends, when no window is wanted; which windows it opens when one is.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

files=$E2E_TMP/files
mkdir -p "$files/folder"
printf '<p>a</p>\n' >"$files/a.html"
printf '<p>b</p>\n' >"$files/b c.html"
printf 'dash\n' >"$files/-file"

# name | arguments, separated by ";" | what must come of them
cases=(
  "version|--version|prints ^rilo-html [0-9]+\.[0-9]+\.[0-9]+$"
  "help|--help|prints ^Usage: rilo-html"
  "short help|-h|prints ^Usage: rilo-html"
  "help after a file|a.html;--help|prints ^Usage: rilo-html"
  "unknown option|--bogus;a.html|refuses ^rilo-html: unknown option '--bogus'"
  "two files, one window|a.html;b c.html|tabs a.html;b c.html"
  "a new name|new.html|new new.html"
  "a folder|folder|told folder"
  "a name after --|--;-file|windows -file"
)

regex_quote() { sed 's/[][\.*^$(){}?+|/]/\\&/g' <<<"$1"; }
caption_of() { echo "^$(regex_quote "$files/$1") - Rilo Java\$"; }

# Ends the program, and any other program with a window on this test's own
# X server.
stop_programs() {
  local id pid
  for id in $(xdotool search --onlyvisible --name 'Rilo' 2>/dev/null); do
    pid=$(xdotool getwindowpid "$id" 2>/dev/null) || continue
    [[ $pid != "$APP_PID" ]] && kill "$pid" 2>/dev/null || true
  done
  if [[ -n $APP_PID ]]; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
  fi
  wait_until_gone 'Rilo' 10 || fail "$name: windows stayed after the programs were ended"
}

# Runs the program without a display, as a script would.
run_plain() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin" "${args[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" ||
    status=$?
}

# Names on the command line are taken from the folder the program runs in.
cd "$files"
start_x
for row in "${cases[@]}"; do
  IFS='|' read -r name arglist expected <<<"$row"
  IFS=';' read -r -a args <<<"$arglist"
  check=${expected%% *}
  what=${expected#* }
  case $check in
    prints)
      run_plain
      [[ $status -eq 0 ]] || fail "$name: status $status"
      grep -Eq "$what" "$E2E_TMP/out" || fail "$name: printed '$(cat "$E2E_TMP/out")'"
      [[ ! -s $E2E_TMP/err ]] || fail "$name: complained '$(cat "$E2E_TMP/err")'"
      ;;
    refuses)
      run_plain
      [[ $status -eq 2 ]] || fail "$name: status $status, not 2"
      grep -Eq "$what" "$E2E_TMP/err" || fail "$name: said '$(cat "$E2E_TMP/err")'"
      [[ ! -s $E2E_TMP/out ]] || fail "$name: printed '$(cat "$E2E_TMP/out")'"
      ;;
    windows)
      start_app "$bin" "${args[@]}"
      IFS=';' read -r -a names <<<"$what"
      for file in "${names[@]}"; do
        wait_for_window "$(caption_of "$file")" 20 >/dev/null || fail "$name: no window for $file"
      done
      # One program for all of its files.
      programs=$(pgrep -c -f "^$E2E_TMP/bin/" || true)
      [[ $programs -eq 1 ]] || fail "$name: $programs programs run"
      stop_programs
      ;;
    tabs)
      # One window holds every file, the last one shown; Ctrl+PageUp goes
      # back through the others.
      start_app "$bin" "${args[@]}"
      IFS=';' read -r -a names <<<"$what"
      editor=$(wait_for_window "$(caption_of "${names[-1]}")" 20) ||
        fail "$name: no window named after the last file"
      [[ $(xdotool search --onlyvisible --name 'Rilo' | wc -l) -eq 1 ]] ||
        fail "$name: more than one window"
      programs=$(pgrep -c -f "^$E2E_TMP/bin/" || true)
      [[ $programs -eq 1 ]] || fail "$name: $programs programs run"
      for ((i = ${#names[@]} - 2; i >= 0; i--)); do
        xdotool windowfocus --sync "$editor" key ctrl+Prior
        wait_for_window "$(caption_of "${names[$i]}")" 10 >/dev/null ||
          fail "$name: Ctrl+PageUp did not show ${names[$i]}"
      done
      stop_programs
      ;;
    new)
      start_app "$bin" "${args[@]}"
      editor=$(wait_for_window "$(caption_of "$what")" 20) || fail "$name: no window named after it"
      [[ ! -e $files/$what ]] || fail "$name: the file was made before any save"
      # 上書き保存, the fourth item of ファイル, writes without asking a name.
      xdotool windowfocus --sync "$editor"
      open_menu 1
      pick_menu_item 4
      poll 5 test -f "$files/$what" || fail "$name: Save did not write the file"
      no_window '名前を付けて保存' || fail "$name: Save asked for a name"
      stop_programs
      ;;
    told)
      start_app "$bin" "${args[@]}"
      message=$(wait_for_save_question 20) || fail "$name: no message"
      xdotool windowfocus --sync "$message" key Return
      wait_for_window '^Rilo HTML$' 10 >/dev/null || fail "$name: no empty editor after the message"
      [[ -d $files/$what ]] || fail "$name: the folder was changed"
      stop_programs
      ;;
  esac
  echo "ok: $name"
done
echo "PASS"
