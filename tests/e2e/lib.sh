# Helpers for journeys through the real program in a real X server.
# Source it, then call start_x and start_app.

E2E_TMP=$(mktemp -d)
APP_PID=
XVFB_PID=

cleanup() {
  if [[ -n $APP_PID ]]; then kill "$APP_PID" 2>/dev/null || true; fi
  # The server is waited for, so that its display is free again when the
  # next journey starts.
  if [[ -n $XVFB_PID ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -s $E2E_TMP/app.log ]] && sed 's/^/program: /' "$E2E_TMP/app.log" | tail -n 20 >&2
  if [[ -n ${DISPLAY:-} ]] && command -v import >/dev/null; then
    import -window root "$E2E_TMP/../e2e-failure-$$.png" 2>/dev/null &&
      echo "screenshot: $E2E_TMP/../e2e-failure-$$.png" >&2
  fi
  exit 1
}

# A private X server. The server itself takes the first free display and
# writes its number once it accepts clients, so that journeys running at the
# same time, or a server of an earlier run that is still going down, never
# share a display. Without -noreset the server would reset when xdpyinfo, its
# first client, leaves, and refuse the program if it connects just then.
start_x() {
  local number=
  Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$E2E_TMP/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    number=$(head -n1 "$E2E_TMP/display" 2>/dev/null || true)
    [[ $number =~ ^[0-9]+$ && $(wc -l <"$E2E_TMP/display") -ge 1 ]] && break
    kill -0 "$XVFB_PID" 2>/dev/null || fail "the X server did not start"
    sleep 0.1
  done
  [[ $number =~ ^[0-9]+$ ]] || fail "the X server gave no display number"
  export DISPLAY=":$number"
  xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
}

# start_app BINARY [ARGS...]: runs the program with a home folder and a
# state folder ($E2E_TMP/state) of its own, whatever the caller's are.
# A program outside this run's folder is run from a copy, so that the
# settings folder beside the build's program is never read or written.
start_app() {
  local bin=$1
  shift
  if [[ $bin != "$E2E_TMP"/* ]]; then
    mkdir -p "$E2E_TMP/bin"
    cp "$bin" "$E2E_TMP/bin/"
    bin="$E2E_TMP/bin/$(basename "$bin")"
  fi
  mkdir -p "$E2E_TMP/home"
  HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP" XDG_STATE_HOME="$E2E_TMP/state" QT_QPA_PLATFORM=xcb \
    "$bin" "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
}

# poll SECONDS COMMAND [ARGS...]: true once COMMAND succeeds; it is tried
# every tenth of a second, in this shell, and its output goes through.
poll() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The id of a visible window whose title matches NAME-REGEX.
window_id() {
  local id
  id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
  [[ -n $id ]] && echo "$id"
}
no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# wait_for_window NAME-REGEX [SECONDS]: prints the id of a visible window.
wait_for_window() { poll "${2:-10}" window_id "$1"; }

# wait_until_gone NAME-REGEX [SECONDS]
wait_until_gone() { poll "${2:-10}" no_window "$1"; }

# wait_for_exit [SECONDS]: true once the program has ended; its exit status
# goes into $APP_STATUS.
APP_STATUS=
app_ended() {
  kill -0 "$APP_PID" 2>/dev/null && return 1
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=
}
wait_for_exit() { poll "${1:-10}" app_ended; }

# The number of visible top-level windows of the program.
app_window_count() {
  xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l
}

# wait_for_app_windows N [SECONDS]: true once the program shows at least N
# windows (a menu that opens counts as one).
app_windows_at_least() { [[ $(app_window_count) -ge $1 ]]; }
wait_for_app_windows() { poll "${2:-10}" app_windows_at_least "$1"; }

clipboard() { xclip -selection clipboard -o 2>/dev/null; }

# wait_for_clipboard EXPECTED [SECONDS]: true once the clipboard holds exactly
# EXPECTED (line breaks included, so a CR LF must be written as $'\r\n').
clipboard_is() { [[ $(clipboard) == "$1" ]]; }
wait_for_clipboard() { poll "${2:-5}" clipboard_is "$1"; }

# wait_for_focus WINDOW-ID [SECONDS]: true once the window has the keyboard.
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
wait_for_focus() { poll "${2:-5}" has_focus "$1"; }

# The number of open menus of the program. Qt shows a menu as an
# override-redirect window; so it shows a tool tip, which the journeys never
# call up, as they leave the pointer off the tool bar.
menu_count() {
  local id n=0
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' && n=$((n + 1))
  done
  echo "$n"
}

# wait_for_menus N [SECONDS]: true once exactly N menus are open.
menus_open() { [[ $(menu_count) -eq $1 ]]; }
wait_for_menus() { poll "${2:-5}" menus_open "$1"; }

# open_menu N: opens the N-th menu of the menu bar of the window that has the
# keyboard (Alt, Right N-1 times, Down), with its first item highlighted.
open_menu() {
  local n=$1 keys=(alt) i
  wait_for_menus 0 || fail "a menu was still open before opening menu $n"
  for ((i = 1; i < n; i++)); do keys+=(Right); done
  xdotool key "${keys[@]}" Down
  wait_for_menus 1 || fail "menu $n of the menu bar did not open"
}

# open_submenu K: opens the submenu that is the K-th item (separators not
# counted) of the open menu.
open_submenu() {
  local open i
  open=$(menu_count)
  for ((i = 1; i < $1; i++)); do xdotool key Down; done
  xdotool key Right
  wait_for_menus $((open + 1)) || fail "item $1 opened no submenu"
}

# pick_menu_item K: chooses the K-th item (separators not counted) of the
# innermost open menu and waits until every menu has closed.
pick_menu_item() {
  local i
  for ((i = 1; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
  wait_for_menus 0 || fail "the menu stayed open after choosing item $1"
}

# wait_for_editor NAME [SECONDS]: closes the splash window with a key unless
# its timer did already, and prints the id of the editor window whose name
# matches NAME.
wait_for_editor() {
  local splash
  wait_for_app_windows 1 10 || fail "no splash window"
  if ! xdotool search --onlyvisible --name " - Rilo Java" >/dev/null 2>&1; then
    splash=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n1 || true)
    [[ -n $splash ]] && { xdotool windowfocus --sync "$splash" key space 2>/dev/null || true; }
  fi
  wait_for_window "$1" "${2:-20}"
}

# The message box that asks, when a window with an edited document closes,
# whether to save it: Yes (the default button), No and Cancel.
SAVE_QUESTION='Rilo Java －　警告'

# wait_for_save_question [SECONDS]: prints the id of the save question.
wait_for_save_question() { wait_for_window "^$SAVE_QUESTION\$" "${1:-10}"; }

# close_without_saving: Ctrl+E in the editor that has the keyboard must ask
# the save question; No (Tab from Yes, then Space) must end the program.
close_without_saving() {
  local question
  xdotool key ctrl+e
  question=$(wait_for_save_question) || fail "Ctrl+E on an edited document did not ask whether to save it"
  xdotool windowfocus --sync "$question" key Tab space
  wait_until_gone "^$SAVE_QUESTION\$" 5 || fail "the save question stayed after No"
  wait_for_exit 10 || fail "the program did not end after No to the save question"
  [[ $APP_STATUS -eq 0 ]] || fail "the program ended with status $APP_STATUS"
}
