# Helpers for journeys through the real program in a real X server.
# Source it, then call start_x and start_app.

E2E_TMP=$(mktemp -d)
APP_PID=
XVFB_PID=

cleanup() {
  [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$E2E_TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${DISPLAY:-} ]] && command -v import >/dev/null; then
    import -window root "$E2E_TMP/../e2e-failure-$$.png" 2>/dev/null &&
      echo "screenshot: $E2E_TMP/../e2e-failure-$$.png" >&2
  fi
  exit 1
}

# A private X server on the first free display.
start_x() {
  local n
  for n in $(seq 90 140); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
  done
  fail "no X server could be started"
}

# start_app BINARY [ARGS...]: runs the program with a home folder of its own.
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
  HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP" QT_QPA_PLATFORM=xcb \
    "$bin" "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
}

# wait_for_window NAME-REGEX [SECONDS]: prints the id of a visible window.
wait_for_window() {
  local name=$1 seconds=${2:-10} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n1)
    [[ -n $id ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_until_gone NAME-REGEX [SECONDS]
wait_until_gone() {
  local name=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 10))); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# wait_for_exit [SECONDS]: true once the program has ended; its exit status
# goes into $APP_STATUS.
APP_STATUS=
wait_for_exit() {
  local seconds=${1:-10}
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      APP_STATUS=0
      wait "$APP_PID" || APP_STATUS=$?
      APP_PID=
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The number of visible top-level windows of the program.
app_window_count() {
  xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l
}

clipboard() { xclip -selection clipboard -o 2>/dev/null; }

# wait_for_app_windows N [SECONDS]: true once the program shows at least N
# windows (a menu that opens counts as one).
wait_for_app_windows() {
  local n=$1 seconds=${2:-10}
  for _ in $(seq $((seconds * 10))); do
    [[ $(app_window_count) -ge $n ]] && return 0
    sleep 0.1
  done
  return 1
}
