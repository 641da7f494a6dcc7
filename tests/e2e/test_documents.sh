#!/usr/bin/env bash
# Opens a CP932 page named on the command line, closes the window with
# Ctrl+E, answers the save question with Enter (Yes is its default button)
# and checks the file on disk: the same bytes plus the one empty line that
# the writer adds.
set -euo pipefail

binary=$(realpath "$1")
if [[ -z "${RILO_E2E_IN_X:-}" ]]; then
    export RILO_E2E_IN_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$binary"
fi

work=$(mktemp -d)
app_pid=
cleanup() {
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 20 s for a window whose title matches, and prints its id.
wait_for_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The program gets its own home and its own copy beside its settings folder.
export HOME="$work/home"
mkdir -p "$HOME" "$work/bin"
cp "$binary" "$work/bin/"
program="$work/bin/$(basename "$binary")"

# A page in CP932: kanji, an NEC circled digit, an IBM kanji, half-width kana.
page="$work/ページ 1.html"
printf '<html>\r\n<p>\x82\xa0\x8a\xbf\x8e\x9a \x87\x40 \xfb\xfc \xb1\xb2\xb3</p>\r\n</html>\r\n' >"$page"
cp "$page" "$work/original"

"$program" "$page" &
app_pid=$!

# The splash window is the program's first window; the first key typed
# closes it. On a slow machine its timer may have closed it already.
splash=
for _ in $(seq 100); do
    splash=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -1 || true)
    [[ -n "$splash" ]] && break
    sleep 0.1
done
[[ -n "$splash" ]] || fail "no splash window"
if [[ -z "$(xdotool search --onlyvisible --name " - Rilo Java" 2>/dev/null)" ]]; then
    xdotool windowfocus --sync "$splash" key space 2>/dev/null || true
fi

editor=$(wait_for_window " - Rilo Java") || fail "no editor window named after the file"
title=$(xdotool getwindowname "$editor")
[[ "$title" == "$page - Rilo Java" ]] || fail "title is '$title'"

# Ctrl+E closes the window; the document counts as modified, so the save
# question comes up.
xdotool windowfocus --sync "$editor" key ctrl+e
question=$(wait_for_window "Rilo Java －　警告") || fail "no save question"
xdotool windowfocus --sync "$question" key Return

for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after the save"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=

printf '\r\n' >>"$work/original"
cmp "$page" "$work/original" || fail "the saved file differs"
echo "PASS"
