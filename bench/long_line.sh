#!/usr/bin/env bash
# Times a minified page (one long line) in a real window under Xvfb: opening
# FILE until a window title names it, then End, one typed key, select all and
# copy, until the clipboard holds the whole text with the key at its end.
# Usage: long_line.sh PROGRAM FILE [wrap|find|replace]; PROGRAM is rilo (the
# editor at $RILO_BIN) or geany. With "wrap" (the editor only) the wrap mode is
# switched on from the menu once the file is open, and Ctrl+End goes to the end.
# Prints "open_seconds total_seconds longest_round_ms": the time from the start
# of the process to the title, from the start to the text read back, and (the
# editor only, else -1) the longest round of its event loop from the title on.
#
# With "find" or "replace" (the editor only) it selects all of FILE instead,
# opens 検索 or 置換 from the menu, types "x" into its search box and copies the
# box's text, and prints "dialog_seconds key_seconds longest_round_ms": from
# choosing the menu item until the dialog is shown, from the key until the
# clipboard holds "x", and the longest round from the title on.
set -euo pipefail
program=$1
file=$2
mode=${3:-}
name=$(basename "$file")
size=$(stat -c %s "$file")
# shellcheck source-path=SCRIPTDIR source=real_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/real_window.sh"

now_ms() { date +%s%3N; }
# longest_round: the longest event-loop round the editor noted from the title
# on, in ms; with RILO_PROBE_DUMP set, every round noted, from the title, on
# standard error.
longest_round() {
  [[ -n ${RILO_PROBE_DUMP:-} ]] && awk -v o="$opened" '{ print "probe", $1 - o, $2 }' "$tmp/probe" >&2
  awk -v from="$opened" '$1 > from && $2 > m { m = $2 } END { print m + 0 }' "$tmp/probe" 2>/dev/null || echo 0
}
# The editor notes every round of its event loop longer than 20 ms there.
export RILO_LOOP_PROBE="$tmp/probe"
start=$(now_ms)
start_program "$program" "$file"
deadline=$((SECONDS + 600))
until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
  if ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); then
    echo "the program ended or hung before its title named the file; its output:" >&2
    cat "$tmp/output" >&2
    exit 1
  fi
  sleep 0.02
done
opened=$(now_ms)
perf_pid=""
if [[ -n ${RILO_PERF:-} && $program == rilo ]]; then
  # Profiling (not part of the table): samples the editor from the title on.
  perf record -e cpu-clock -F 999 -g -p "$pid" -o "$RILO_PERF" >/dev/null 2>&1 &
  perf_pid=$!
  sleep 0.5
fi
window=$(xdotool search --onlyvisible --name "$name" | head -n 1)
xdotool windowfocus "$window"
if [[ $mode == find || $mode == replace ]]; then
  xdotool key ctrl+a
  xdotool key alt
  sleep 0.3
  xdotool key Right Right Down
  sleep 0.3
  item=7 title=検索
  [[ $mode == replace ]] && item=8 title=置換
  for ((i = 1; i < item; i++)); do xdotool key Down; done
  chosen=$(now_ms)
  xdotool key Return
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    if ((SECONDS > deadline)); then
      echo "the dialog $title never showed" >&2
      exit 1
    fi
    sleep 0.01
  done
  shown=$(now_ms)
  xdotool windowfocus "$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)"
  sleep 0.2
  typed=$(now_ms)
  xdotool key x ctrl+a ctrl+c
  until [[ $(timeout 60 xclip -o -selection clipboard 2>/dev/null) == x ]]; do
    if ((SECONDS > deadline)); then
      echo "the key never reached the search box" >&2
      exit 1
    fi
    sleep 0.01
  done
  landed=$(now_ms)
  longest=$(longest_round)
  awk -v c="$chosen" -v s="$shown" -v t="$typed" -v l="$landed" -v m="$longest" \
    'BEGIN { printf "%.3f %.3f %s\n", (s - c) / 1000, (l - t) / 1000, m }'
  exit 0
elif [[ $mode == wrap ]]; then
  # Alt reaches the menu bar; the wrap item is the third of the third menu.
  xdotool key alt
  sleep 0.3
  xdotool key Right Right Down
  sleep 0.3
  xdotool key Down Down Return
  xdotool key ctrl+End
else
  xdotool key End
fi
xdotool key x ctrl+a ctrl+c

# The clipboard holds the text once it is as long as the file and the key,
# with the key at its end (after End; after Ctrl+End in the wrapped box, past
# a line end when the file ends in one).
read_back() {
  timeout 600 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null |
    perl -e 'local $/; my $s = <STDIN> // ""; $s =~ s/\r\n\z//;
      print length($s) == $ARGV[0] + 1 && $s =~ /x\z/ || length($s) == $ARGV[0] + 3 && $s =~ /\r\nx\z/ ? "yes" : "no"' "$size"
}
until [[ $(read_back) == yes ]]; do
  if ! kill -0 "$pid" 2>/dev/null || ((SECONDS > deadline)); then
    echo "the text never came back with the key at its end" >&2
    exit 1
  fi
  sleep 0.05
done
done_ms=$(now_ms)
if [[ -n $perf_pid ]]; then
  kill -INT "$perf_pid"
  wait "$perf_pid" || true
fi
longest=-1
if [[ $program == rilo ]]; then
  longest=$(longest_round)
fi
awk -v s="$start" -v o="$opened" -v d="$done_ms" -v l="$longest" \
  'BEGIN { printf "%.2f %.2f %s\n", (o - s) / 1000, (d - s) / 1000, l }'
