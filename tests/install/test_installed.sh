#!/usr/bin/env bash
# test_installed.sh BUILD_DIR VERSION: installs the build into a staged prefix
# (DESTDIR) and checks what lands there: exactly the files an installation
# has, a desktop entry, AppStream metadata and a manual page that their own
# tools accept and that name each other, the icons at their sizes. Then the
# installed program, run from the stage with a home of its own, answers
# --version and --help without a display, and its first run starts from the
# installed starter palette: the palette window's buttons carry its labels.
set -euo pipefail
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
# The program must find its configuration folder under the home given below.
unset XDG_CONFIG_HOME

app_id=org.rilohtml.RiloHtml
prefix=/usr/local
stage=$E2E_TMP/stage
root=$stage$prefix
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

# The files, and nothing else, all under the prefix.
expected="bin/rilo-html
share/applications/$app_id.desktop
share/doc/rilo-html/changelog.gz
share/doc/rilo-html/copyright
share/icons/hicolor/256x256/apps/rilo-html.png
share/icons/hicolor/48x48/apps/rilo-html.png
share/icons/hicolor/scalable/apps/rilo-html.svg
share/man/ja/man1/rilo-html.1.gz
share/man/man1/rilo-html.1.gz
share/metainfo/$app_id.metainfo.xml
share/rilo-html/st.dat"
actual=$(cd "$stage" && find . ! -type d | sed "s|^\./${prefix#/}/||" | LC_ALL=C sort)
[[ $actual == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "installed files differ from the expected ones:
$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
[[ -x $root/bin/rilo-html ]] || fail "the program is not executable"

desktop=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metadata: $(cat "$E2E_TMP/appstream.log")"
# The entry's icon is one that is installed; the metadata launches this
# entry and names this release.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $root/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "the entry's icon '$icon' is not installed"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata does not name release $version"

for size in 48 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/rilo-html.png
  [[ $(identify -format '%m %wx%h' "$png") == "PNG ${size}x${size}" ]] ||
    fail "$png is $(identify -format '%m %wx%h' "$png"), not a ${size}x${size} PNG"
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/rilo-html.svg" || fail "the scalable icon is no SVG"

# The manual page renders without a warning and has the sections it promises.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/rilo-html.1.gz" \
  >"$E2E_TMP/man.txt" 2>"$E2E_TMP/man.err" || fail "man -l failed: $(cat "$E2E_TMP/man.err")"
[[ ! -s $E2E_TMP/man.err ]] || fail "the manual page renders with warnings: $(cat "$E2E_TMP/man.err")"
for section in NAME SYNOPSIS OPTIONS FILES; do
  grep -qx "$section" "$E2E_TMP/man.txt" || fail "the manual page has no $section section"
done
grep -q "rilo-html $version" "$E2E_TMP/man.txt" || fail "the manual page does not name version $version"
# The Japanese page, where man finds it for a Japanese locale.
ja_page=$root/share/man/ja/man1/rilo-html.1.gz
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$ja_page" >"$E2E_TMP/man-ja.txt" 2>"$E2E_TMP/man-ja.err" ||
  fail "man -l failed on the Japanese page: $(cat "$E2E_TMP/man-ja.err")"
[[ ! -s $E2E_TMP/man-ja.err ]] || fail "the Japanese manual page renders with warnings: $(cat "$E2E_TMP/man-ja.err")"
for section in 名前 書式 オプション ファイル; do
  grep -qx "$section" "$E2E_TMP/man-ja.txt" || fail "the Japanese manual page has no $section section"
done
grep -q -- "-h, --help" "$E2E_TMP/man-ja.txt" || fail "the Japanese manual page does not name -h"

# --version and --help, without a display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/rilo-html" --version) || fail "--version failed"
[[ $out == "rilo-html $version" ]] || fail "--version printed '$out'"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/bin/rilo-html" --help) || fail "--help failed"
[[ $out == "Usage: rilo-html "* ]] || fail "--help printed '$out'"

# The first run. A session bus of its own carries the accessibility bus
# through which the buttons' labels are read.
start_x
export XDG_RUNTIME_DIR=$E2E_TMP HOME=$E2E_TMP/home
mkdir -p "$HOME"
{
  read -r DBUS_SESSION_BUS_ADDRESS
  read -r dbus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
trap 'kill "$dbus_pid" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

starter=$root/share/rilo-html/st.dat
user_settings=$HOME/.config/rilo-html/st.dat
# Slot N's label is line 20 + 4N of the file.
labels=$(sed -n '20~4p' "$starter" | head -n 12 | tr -d '\r' | paste -sd '|')
[[ -n ${labels//|/} ]] || fail "the starter palette has no labels"

start_app "$root/bin/rilo-html"
wait_for_app_windows 1 10 || fail "no splash window"
xdotool key space
editor=$(wait_for_window '^Rilo HTML$' 10) || fail "no editor window"
cmp -s "$starter" "$user_settings" || fail "the first run did not start from a copy of the starter palette"
xdotool windowfocus --sync "$editor"

# 機能 → ツールフォーム → 表示
open_menu 3
open_submenu 5
pick_menu_item 1
palette_shows_labels() { /usr/bin/python3 "$here/window_buttons.py" "$APP_PID" | grep -qxF "$labels"; }
poll 20 palette_shows_labels ||
  fail "no window shows the starter labels '$labels'; the windows' buttons: $(/usr/bin/python3 "$here/window_buttons.py" "$APP_PID" 2>&1)"

# The unedited document closes without a question; the settings written at
# the close keep the palette, and the installed files stay as installed.
xdotool windowfocus --sync "$editor" key ctrl+e
wait_for_exit 10 || fail "Ctrl+E did not end the program"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"
[[ $(sed -n '18,65p' "$user_settings") == "$(sed -n '18,65p' "$starter")" ]] ||
  fail "the palette written at the close differs from the starter palette"
cmp -s "$starter" "$here/../../data/st.dat" || fail "the program changed the installed starter palette"
[[ ! -e $root/bin/rilo ]] || fail "the installed program made a settings folder beside itself"
echo "installed program test passed"
