#!/usr/bin/env bash
# Times opening FILE in a real window under Xvfb, from the start of the
# process until a window title names the file, and reads the process's peak
# memory then. Usage: open_window.sh PROGRAM FILE; PROGRAM is rilo (the
# editor at $RILO_BIN) or geany. Prints "seconds peak_kib".
set -euo pipefail
program=$1
file=$2
name=$(basename "$file")
tmp=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT

for n in $(seq 150 199); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  break
done

mkdir -p "$tmp/home"
start=$(date +%s.%N)
case $program in
  rilo)
    HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" "$RILO_BIN" "$file" >/dev/null 2>&1 &
    pid=$!
    # The splash goes at the first key; press one as soon as it is there.
    for _ in $(seq 500); do
      xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
      sleep 0.01
    done
    xdotool key space
    ;;
  geany)
    HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" geany -c "$tmp/geany" -i -n -p "$file" >/dev/null 2>&1 &
    pid=$!
    ;;
esac
until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
  sleep 0.02
done
end=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
echo "$(echo "$end - $start" | bc -l | awk '{printf "%.2f", $1}') $peak"
