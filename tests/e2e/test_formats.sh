#!/usr/bin/env bash
# The format submenu of ファイル in a real window: the line ends of an LF
# page made CR LF and its save encoding Shift_JIS, then saved; the file
# rewritten behind the editor's back, and read again when the editor is the
# active window again; the file read again in UTF-8, where its bytes do not
# decode, with the notice that says so and nothing written.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

page="$E2E_TMP/page.html"
printf '<p>\xe3\x81\x82</p>\n<p>b</p>\n' >"$page"

file_is() { [[ $(od -An -tx1 "$page") == $(printf "$1" | od -An -tx1) ]]; }
document_is() {
  xdotool key ctrl+a ctrl+c
  wait_for_clipboard "$1"
}
focus_editor() { xdotool windowfocus --sync "$editor"; }
# ファイル → 文字コード・改行コード (its 8th item) → submenu K → item N.
format_menu() {
  focus_editor
  open_menu 1
  open_submenu 8
  open_submenu "$1"
  pick_menu_item "$2"
}

start_x
start_app "$bin" "$page"
editor=$(wait_for_editor "page.html - Rilo Java") || fail "no editor window named after the page"

# 改行コード → CR+LF, 保存する文字コード → Shift_JIS, then Ctrl+S.
format_menu 3 1
format_menu 2 1
focus_editor
xdotool key ctrl+s
poll 10 file_is '<p>\x82\xa0</p>\r\n<p>b</p>\r\n' || fail "the page was not saved in Shift_JIS with CR LF: $(od -An -c "$page")"

# Another program writes the file while the about box is the active window.
focus_editor
open_menu 5
pick_menu_item 1
wait_for_window '^Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報$' 5 >/dev/null || fail "the about box did not open"
printf '<p>\xa4\xa2\xa4\xa4</p>\n' >"$page"
xdotool key Escape
wait_until_gone '^Rilo HTMLのﾊﾞｰｼﾞｮﾝ情報$' 5 || fail "Esc did not close the about box"
focus_editor
question=$(wait_for_window "^$SAVE_QUESTION\$" 10) || fail "the change on disk was not told"
xdotool windowfocus --sync "$question" key Return
wait_until_gone "^$SAVE_QUESTION\$" 5 || fail "the question stayed after Yes"
focus_editor
document_is '<p>あい</p>' || fail "the file was not read again: '$(clipboard)'"

# 文字コードを指定して開き直す → UTF-8 (the 5th item, after 自動判別 and three
# Japanese encodings): the EUC-JP bytes do not decode, and a notice says so.
format_menu 1 5
notice=$(wait_for_window "^$SAVE_QUESTION\$" 10) || fail "no notice of the bytes that did not decode"
xdotool windowfocus --sync "$notice" key Return
wait_until_gone "^$SAVE_QUESTION\$" 5 || fail "the notice stayed after OK"
focus_editor
document_is $'<p>\uFFFD\uFFFD\uFFFD\uFFFD</p>' || fail "not read in UTF-8: '$(clipboard)'"

xdotool key ctrl+End x
close_without_saving
file_is '<p>\xa4\xa2\xa4\xa4</p>\n' || fail "the file changed without a save"
echo "PASS"
