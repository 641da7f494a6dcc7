#!/usr/bin/env bash
# Replace all with a regular expression gives what sed -E gives; find in files
# finds a Japanese word in a CP932 file and in an EUC-JP file of the folder,
# and Enter on each listed line opens its file with the match selected.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

site=$E2E_TMP/site
mkdir -p "$site/sub"
page=$site/page.html
printf '<p><b>one</b> and <b>two</b></p>\n<ul><li><b>x</b></li></ul>\n' >"$page"
expected=$(sed -E 's#<b>([^<]*)</b>#<strong>\1</strong>#g' "$page" | od -An -tx1)
japanese='<html>
<p>このページでは、サイトの検索の使い方を説明します。</p>
<p>日本語の文章を書くときの注意。</p>
</html>
'
printf '%s' "$japanese" | iconv -f UTF-8 -t CP932 >"$site/sjis.html"
printf '%s' "$japanese" | iconv -f UTF-8 -t EUC-JP >"$site/sub/euc.html"

start_x
start_app "$bin" "$page"
editor=$(wait_for_editor "page.html - Rilo Java") || fail "no editor window named after the page"
focus_editor() { xdotool windowfocus --sync "$editor"; }
file_is_expected() { [[ $(od -An -tx1 "$page") == "$expected" ]]; }

# Ctrl+H; the expression, Tab, the replacement; Tab to 正規表現 (after Start,
# Cancel, すべて置換 and the case box) and tick it; back to すべて置換.
focus_editor
xdotool key ctrl+h
replace=$(wait_for_window '^置換$' 5) || fail "the replace dialog did not open"
wait_for_focus "$replace" || fail "the replace dialog did not take the keyboard"
xdotool type --delay 30 '<b>(.*?)</b>'
xdotool key Tab
xdotool type --delay 30 '<strong>$1</strong>'
xdotool key Tab Tab Tab Tab Tab space shift+Tab shift+Tab space
wait_until_gone '^置換$' 5 || fail "the dialog stayed open after replace all"
focus_editor
xdotool key ctrl+s
poll 10 file_is_expected || fail "replace all gave $(od -An -c "$page"), sed -E gives $expected"

# A wrong expression gives a message, and the editor goes on.
xdotool key ctrl+h
replace=$(wait_for_window '^置換$' 5) || fail "the replace dialog did not open again"
wait_for_focus "$replace" || fail "the replace dialog did not take the keyboard again"
xdotool type --delay 30 'a(b'
xdotool key Tab Tab Tab Tab Tab Tab space shift+Tab shift+Tab space
message=$(wait_for_window '^検索$' 5) || fail "a wrong expression gave no message"
xdotool windowfocus --sync "$message" key Return
wait_until_gone '^検索$' 5 || fail "the message stayed"

# find_in_files: Ctrl+Shift+F, the word pasted into the search box, Enter.
# The dialog holds the page's folder; the list of matches takes the
# keyboard with its first match selected when the search is done.
find_in_files() {
  focus_editor
  xdotool key ctrl+shift+f
  local dialog
  dialog=$(wait_for_window '^ファイルから検索$' 5) || fail "the find in files dialog did not open"
  wait_for_focus "$dialog" || fail "the find in files dialog did not take the keyboard"
  printf '検索' | xclip -selection clipboard
  xdotool key ctrl+a ctrl+v Return
  wait_until_gone '^ファイルから検索$' 5 || fail "the dialog stayed open after the search"
}
# opened_at NAME: the editor shows the file NAME with 検索 selected.
opened_at() {
  editor=$(wait_for_window "$1 - Rilo Java" 10) || fail "$1 was not opened"
  focus_editor
  xdotool key ctrl+c
  wait_for_clipboard '検索' || fail "the match in $1 was not selected: '$(clipboard)'"
}

find_in_files
sleep 1
xdotool key Return
opened_at sjis.html
# Moving to the next line of the list opens its file, as a click does.
find_in_files
sleep 1
xdotool key Down
opened_at euc.html

xdotool key ctrl+e
wait_for_exit 10 || fail "the program did not end"
echo "regular expression and find in files journey passed"
