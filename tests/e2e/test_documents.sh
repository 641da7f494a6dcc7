#!/usr/bin/env bash
# Opens a CP932 page named on the command line, closes the window with
# Ctrl+E, answers the save question with Enter (Yes is its default button)
# and checks the file on disk: the same bytes, its LF line ends and its last
# line without a line end kept.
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

# Ctrl+E closes the window; the document counts as modified, so the save
# question comes up.
xdotool windowfocus --sync "$editor" key ctrl+e
question=$(wait_for_save_question 20) || fail "no save question"
xdotool windowfocus --sync "$question" key Return

wait_for_exit 10 || fail "the program did not end after the save"
[[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"

cmp "$page" "$E2E_TMP/original" || fail "the saved file differs"
echo "PASS"
