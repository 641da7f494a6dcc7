#!/usr/bin/env bash
# Opens a CP932 page named on the command line. Unedited, it closes with
# Ctrl+E without a question. Opened again and edited, New asks the save
# question and Cancel keeps the document; Ctrl+E asks again, Enter answers
# Yes (the default button), and the file on disk keeps the same bytes, its LF
# line ends and its last line without a line end.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

# A page in CP932: kanji, an NEC circled digit, an IBM kanji, half-width kana.
page="$E2E_TMP/ページ 1.html"
printf '<html>\n<p>\x82\xa0\x8a\xbf\x8e\x9a \x87\x40 \xfb\xfc \xb1\xb2\xb3</p>\r\n</html>' >"$page"
cp "$page" "$E2E_TMP/original"

start_x
start_app "$bin" "$page"

# The splash window is the program's first window; the first key typed
# closes it. On a slow machine its timer may have closed it already.
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window named after the file"
title=$(xdotool getwindowname "$editor")
[[ $title == "$page - Rilo Java" ]] || fail "title is '$title'"

# What was read is no edit: Ctrl+E ends the program without a question.
xdotool windowfocus --sync "$editor" key ctrl+e
wait_for_exit 10 || fail "Ctrl+E on an unedited document did not end the program"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"
cmp "$page" "$E2E_TMP/original" || fail "closing an unedited document changed its file"

start_app "$bin" "$page"
editor=$(wait_for_editor " - Rilo Java") || fail "no editor window the second time"
xdotool windowfocus --sync "$editor"
wait_for_focus "$editor" || fail "the editor did not take the keyboard"
# An edit that leaves the text as it was still counts as one.
xdotool type --delay 50 'x'
xdotool key BackSpace

# 新規作成, the first item of ファイル, opens a document of its own beside the
# edited page and asks nothing; the caption names no file then.
open_menu 1
pick_menu_item 1
wait_for_window '^Rilo HTML$' 10 >/dev/null || fail "New did not show a new document"
no_window "^$SAVE_QUESTION\$" || fail "New asked the save question"
# Ctrl+W closes it, asking over its text: Escape is Cancel, which keeps it;
# No closes it, and the page is shown again.
xdotool windowfocus --sync "$editor" key ctrl+w
question=$(wait_for_save_question 20) || fail "Ctrl+W over the new document did not ask"
xdotool windowfocus --sync "$question" key Escape
wait_until_gone "^$SAVE_QUESTION\$" 5 || fail "the save question stayed after Cancel"
xdotool windowfocus --sync "$editor" key ctrl+w
question=$(wait_for_save_question 20) || fail "Ctrl+W did not ask again"
xdotool windowfocus --sync "$question" key Tab space
wait_for_window " - Rilo Java\$" 10 >/dev/null || fail "the page was not shown after its neighbour closed"

# Ctrl+E asks over the page's edit; Yes saves the page itself, not a new
# document (which would ask for a name).
xdotool windowfocus --sync "$editor" key ctrl+e
question=$(wait_for_save_question 20) || fail "no save question at Ctrl+E"
xdotool windowfocus --sync "$question" key Return

wait_for_exit 10 || fail "the program did not end after the save"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"

cmp "$page" "$E2E_TMP/original" || fail "the saved file differs"
echo "PASS"
