#!/usr/bin/env bash
# Times a second start of a program with a file while the program runs:
# from the second start until the running window's title names the file.
# Usage: hand_over.sh PROGRAM [RUNS]; PROGRAM is rilo (the editor at
# $RILO_BIN) or geany, whose second start also hands its file to the one
# running. Prints one line of seconds a run; the starts alternate between two
# small files, so that each names a file the title does not show yet.
set -euo pipefail
program=$1
runs=${2:-5}
# shellcheck source-path=SCRIPTDIR source=real_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window.sh"

for name in first second; do
  printf '<html><body><p>%s</p></body></html>\n' "$name" >"$tmp/hand-over-$name.html"
done

# Waits until a window title names FILE; false after 20 seconds.
wait_for_title() {
  local name
  name=$(basename "$1")
  for _ in $(seq 2000); do
    xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && return 0
    sleep 0.01
  done
  return 1
}

# A second start that does not end by itself is ended after 20 seconds.
second_start() {
  case $program in
    rilo) HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" timeout 20 "$RILO_BIN" "$1" ;;
    geany) HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" timeout 20 geany -c "$tmp/geany" "$1" ;;
  esac >>"$tmp/output" 2>&1
}

if [[ $program == geany ]]; then
  # Without -i, so that it listens for the second starts.
  HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp" geany -c "$tmp/geany" -n -p "$tmp/hand-over-first.html" \
    >"$tmp/output" 2>&1 &
  pid=$!
else
  start_program rilo "$tmp/hand-over-first.html"
fi
wait_for_title "$tmp/hand-over-first.html" || {
  echo "the first start showed no window with its file; its output:" >&2
  cat "$tmp/output" >&2
  exit 1
}
# Settled: the first start's own work done.
sleep 1

for i in $(seq "$runs"); do
  file=$tmp/hand-over-$([[ $((i % 2)) -eq 1 ]] && echo second || echo first).html
  start=$(date +%s.%N)
  second_start "$file" &
  later=$!
  wait_for_title "$file" || {
    echo "run $i: the running window did not show $(basename "$file"); output:" >&2
    cat "$tmp/output" >&2
    exit 1
  }
  end=$(date +%s.%N)
  wait "$later" || { echo "run $i: the second start ended with $?" >&2; exit 1; }
  kill -0 "$pid" 2>/dev/null || { echo "run $i: the running program ended" >&2; exit 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f\n", e - s }'
  sleep 0.5
done
