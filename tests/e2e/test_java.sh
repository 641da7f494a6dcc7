#!/usr/bin/env bash
# Java in a real window: a program with one error opened, F7, the error
# taken with Enter to its place in the document, the fix typed there, F9,
# a line typed for the program and its output read from the output pane;
# then F9 again and Ctrl+E while the program waits in the input line.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1
command -v javac >/dev/null || { echo "no javac: scripts/install-deps.sh test installs it"; exit 77; }

src="$E2E_TMP/Hello.java"
printf 'public class Hello {\n    public static void main(String[] args) {\n        System.out.println("hi from java")\n        System.out.println("got " + new java.util.Scanner(System.in).nextLine());\n    }\n}\n' >"$src"

start_x
start_app "$bin" "$src"
editor=$(wait_for_window 'Hello.java - Rilo Java$' 10) || fail "no editor window with Hello.java"
xdotool windowfocus --sync "$editor"

# F7: the compiler's one error is selected in the output pane, which has the
# keyboard; Enter puts the caret where javac points, after the ")".
# copied_is TEXT: Ctrl+C where the keyboard is copies TEXT.
copied_is() {
  xdotool key ctrl+c
  clipboard_is "$1"
}
xdotool key F7
poll 60 copied_is "./Hello.java:3: error: ';' expected" ||
  fail "the error was not the selected line of the pane: '$(clipboard)'"
[[ ! -e $E2E_TMP/Hello.class ]] || fail "the file with an error compiled"
xdotool key Return
xdotool type ';'

# F9 saves, compiles (there is no class file yet) and runs; the program
# waits for a line, typed in the input line, which has the keyboard.
xdotool key F9
poll 60 test -f "$E2E_TMP/Hello.class" || fail "F9 did not compile the fixed program"
grep -q 'println("hi from java");' "$src" || fail "the fix was not typed at the error's place: $(cat "$src")"
java_runs() { pgrep -P "$APP_PID" -x java >/dev/null; }
poll 30 java_runs || fail "F9 did not run the program"
xdotool type 'typed'
xdotool key Return
# The program has ended: the keyboard is on the output; its line before
# the closing note is the program's own.
last_but_one_is() {
  xdotool key End Up
  copied_is "$1"
}
poll 30 last_but_one_is 'got typed' || fail "the program's output was not shown: '$(clipboard)'"

# F9 again runs the class just made; while the program waits in the input
# line, Ctrl+E there closes the window and ends it.
xdotool key F9
poll 30 java_runs || fail "the second F9 did not run the program"
xdotool key ctrl+e
wait_for_exit 10 || fail "Ctrl+E in the input line did not close the window"
