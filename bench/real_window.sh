# shellcheck shell=bash
# Sourced by the benchmarks that time a real window: an X server of their own,
# a fresh home folder in a scratch folder ($tmp), and start_program.
# Sets tmp, xvfb and (through start_program) pid; both processes end, and are
# waited for, when the script exits, so that the next run finds no X server of
# this one still going away.
tmp=$(mktemp -d)
pid=""
xvfb=""
finish() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap finish EXIT

# The X server picks a free display itself and names it on descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  grep -q '^[0-9]' "$tmp/display" 2>/dev/null && break
  sleep 0.05
done
display=$(head -n 1 "$tmp/display")
export DISPLAY=":$display"
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$tmp/home"

# Starts PROGRAM on FILE with the fresh home folder, its output in
# $tmp/output, and sets pid. PROGRAM is rilo (the editor at $RILO_BIN, whose
# splash goes at the first key: one is pressed as soon as it is there) or
# geany (with -i -n -p and a fresh configuration folder).
start_program() {
  local program=$1 file=$2
  case $program in
    rilo)
      HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" "$RILO_BIN" "$file" >"$tmp/output" 2>&1 &
      pid=$!
      for _ in $(seq 500); do
        xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
        sleep 0.01
      done
      xdotool key space
      ;;
    geany)
      HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" geany -c "$tmp/geany" -i -n -p "$file" \
        >"$tmp/output" 2>&1 &
      pid=$!
      ;;
  esac
}
