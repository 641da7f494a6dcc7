#!/usr/bin/env bash
# Japanese through an input method (ibus with Anthy, under openbox): "kana"
# typed after the page's text is composed inline as かな; Ctrl+S pressed
# while composing, then Escape, leaves the file holding exactly what the box
# shows, so Ctrl+E ends the program without a save question.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

for tool in ibus-daemon ibus dbus-launch openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -d /usr/share/ibus-anthy ]] || { echo "SKIP: ibus-anthy is not installed"; exit 77; }

# Anthy's engine is a Python program: the system's Python, whatever else is
# first on the path.
export PATH=/usr/bin:$PATH
page="$E2E_TMP/page.html"
printf '<p>abc' >"$page"

start_x
# The input method finds its bus through the home folder the program gets.
export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config" QT_IM_MODULE=ibus
mkdir -p "$HOME"
eval "$(dbus-launch --sh-syntax)"
stop_input_method() {
  ibus exit >/dev/null 2>&1 || true
  kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  cleanup
}
trap stop_input_method EXIT
openbox >/dev/null 2>&1 &
ibus-daemon --replace --daemonize --panel=disable 2>"$E2E_TMP/ibus.log"
poll 10 ibus address >/dev/null 2>&1 || fail "ibus did not start"

start_app "$bin" "$page"
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool windowfocus --sync "$editor"

engine_is_anthy() { [[ $(ibus engine 2>/dev/null) == anthy ]]; }
ibus engine anthy
poll 10 engine_is_anthy || fail "Anthy did not become the engine"
sleep 1
# Hiragana.
xdotool key ctrl+j
sleep 0.5

# document_is TEXT: All copy (the sixth item of the third menu) puts the
# document on the clipboard, and it is TEXT.
document_is() {
  open_menu 3
  pick_menu_item 6
  wait_for_clipboard "$1"
}

xdotool key End
xdotool type --delay 100 kana
sleep 0.5
xdotool key ctrl+s
sleep 0.5
xdotool key Escape
sleep 0.5
on_disk=$(cat "$page")
[[ $on_disk == "<p>abcかな" ]] || fail "Ctrl+S while composing saved '$on_disk'"
document_is "$on_disk" || fail "the file holds '$on_disk', the box '$(clipboard)'"

xdotool key ctrl+e
sleep 1
no_window "^$SAVE_QUESTION\$" || fail "Exit asked the save question with the file as the box shows it"
wait_for_exit 10 || fail "the program did not end"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS: the file holds '$on_disk'"
