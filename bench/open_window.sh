#!/usr/bin/env bash
# Times opening FILE in a real window under Xvfb, from the start of the
# process until a window title names the file, and reads the process's peak
# memory then. Usage: open_window.sh PROGRAM FILE [toggle]; PROGRAM is rilo
# (the editor at $RILO_BIN) or geany. Prints "seconds peak_kib".
#
# With "toggle" (the editor only) it goes on: once the program is idle it
# switches the wrap mode on from the menu, and once idle again back off, and
# prints "open_kib toggled_kib back_kib", the resident memory at each of the
# three idle points, instead.
set -euo pipefail
program=$1
file=$2
toggle=${3:-}
name=$(basename "$file")
# shellcheck source-path=SCRIPTDIR source=real_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window.sh"

start=$(date +%s.%N)
start_program "$program" "$file"
until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before its title named the file; its output:" >&2
    cat "$tmp/output" >&2
    exit 1
  fi
  sleep 0.02
done
end=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
if [[ $toggle != toggle ]]; then
  awk -v s="$start" -v e="$end" -v p="$peak" 'BEGIN { printf "%.2f %s\n", e - s, p }'
  exit 0
fi

# The resident memory once the program has used no processor time for half a
# second (work it does in the background, such as wrapping, counts as busy),
# or after ten minutes, which the error output then says.
idle_rss() {
  local last=-1 now quiet=0 deadline=$((SECONDS + 600))
  while ((quiet < 5)); do
    if ((SECONDS >= deadline)); then
      echo "still busy after ten minutes; the figure is read anyway" >&2
      break
    fi
    now=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    if [[ $now == "$last" ]]; then
      ((++quiet))
    else
      quiet=0
    fi
    last=$now
    sleep 0.1
  done
  awk '/VmRSS/ {print $2}' "/proc/$pid/status"
}

# Alt reaches the menu bar; the wrap item is the third of the third menu.
toggle_wrap() {
  xdotool key alt
  sleep 0.3
  xdotool key Right Right Down
  sleep 0.3
  xdotool key Down Down Return
}

window=$(xdotool search --onlyvisible --name "$name" | head -n 1)
xdotool windowfocus --sync "$window"
open_kib=$(idle_rss)
toggle_wrap
toggled_kib=$(idle_rss)
toggle_wrap
back_kib=$(idle_rss)

# Only a toggle has changed the document, so the question whether to save it
# shows that the keys reached the menu.
xdotool key ctrl+e
for _ in $(seq 100); do
  (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) >= 2)) && break
  sleep 0.1
done
if (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) < 2)); then
  echo "the wrap toggle did not reach the editor: no question whether to save" >&2
  exit 1
fi
echo "$open_kib $toggled_kib $back_kib"
