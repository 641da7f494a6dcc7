#!/usr/bin/env bash
# screenshot.sh [PROGRAM [OUTPUT.png]]: the picture of the editor in the
# README. Starts PROGRAM (default build/rilo-html) in a private X server as a
# fresh installation would run (a staged prefix with the starter palette and
# a new home, colouring and line numbers on), opens docs/screenshot-sample.html, shows the palette window
# beside the editor and writes the two windows, cropped, to OUTPUT (default
# docs/screenshot.png). The tests run it too, so that it keeps working.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$repo/build/rilo-html}")
output=$(realpath -m "${2:-$repo/docs/screenshot.png}")
source "$repo/tests/e2e/lib.sh"
unset XDG_CONFIG_HOME
export LC_ALL=C.UTF-8

prefix=$E2E_TMP/prefix
mkdir -p "$prefix/bin" "$prefix/share/rilo-html"
cp "$program" "$prefix/bin/rilo-html"
cp "$repo/data/st.dat" "$prefix/share/rilo-html/"
cp "$repo/docs/screenshot-sample.html" "$E2E_TMP/index.html"
# Colouring and line numbers on, as a user who has found them in 機能 keeps
# them; everything else as the first run has it.
mkdir -p "$E2E_TMP/home/.config/rilo-html"
printf '[view]\ncolouring=true\nlineNumbers=true\n' >"$E2E_TMP/home/.config/rilo-html/options.ini"

start_x
start_app "$prefix/bin/rilo-html" "$E2E_TMP/index.html"
wait_for_app_windows 1 10 || fail "no splash window"
xdotool key space
editor=$(wait_for_window ' - Rilo Java$' 10) || fail "no editor window"
xdotool windowsize --sync "$editor" 760 520 windowmove --sync "$editor" 0 0
xdotool windowfocus --sync "$editor"

# 機能 → ツールフォーム → 表示
open_menu 3
open_submenu 5
pick_menu_item 1
palette=$(wait_for_window '^Rilo HTML$' 10) || fail "no palette window"
# Over the empty lower right of the text, as a user would keep it.
xdotool windowmove --sync "$palette" 580 300
# The caret goes back to the editor, at the start of the text.
xdotool windowfocus --sync "$editor" key ctrl+Home

# The two windows' bounding box.
right=0 bottom=0
for id in "$editor" "$palette"; do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  if ((X + WIDTH > right)); then right=$((X + WIDTH)); fi
  if ((Y + HEIGHT > bottom)); then bottom=$((Y + HEIGHT)); fi
done
# The palette window, shown last, is drawn once its labels give it more than
# a few colours. (The editor has a blinking caret and a clock: two pictures
# of it need not agree.)
palette_drawn() {
  import -window "$palette" "$E2E_TMP/palette.png" 2>/dev/null &&
    (($(identify -format %k "$E2E_TMP/palette.png") > 16))
}
poll 10 palette_drawn || fail "the palette window was not drawn"
import -window root -crop "${right}x${bottom}+0+0" +repage "$E2E_TMP/shot.png" ||
  fail "import could not take the picture"
mkdir -p "$(dirname "$output")"
cp "$E2E_TMP/shot.png" "$output"

# Ctrl+E ends the program; the save question, should the document count as
# edited, is answered No.
xdotool windowfocus --sync "$editor" key ctrl+e
if ! wait_for_exit 3; then
  question=$(wait_for_save_question 5) || fail "the program did not end"
  xdotool windowfocus --sync "$question" key Tab space
  wait_for_exit 10 || fail "the program did not end after No to the save question"
fi
echo "$output: $(identify -format '%wx%h' "$output")"
