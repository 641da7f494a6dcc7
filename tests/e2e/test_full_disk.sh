#!/usr/bin/env bash
# Save on a full disk: the message comes, the file on disk keeps its old
# bytes, no temporary file is left, and closing still asks about the edit.
# Needs root to mount a small disk; skipped (77) elsewhere.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
bin=$1

disk="$E2E_TMP/disk"
mkdir -p "$disk"
mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null || { echo "SKIP: cannot mount a small disk"; exit 77; }
trap 'umount -l "$disk" 2>/dev/null; cleanup' EXIT

# A 10,750-byte page, then the disk filled up to its last page.
page="$disk/page.html"
for i in $(seq 500); do printf '<p>line %05d</p>\r\n' "$i"; done | head -c 10750 >"$page"
cp "$page" "$E2E_TMP/original"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
truncate -s -4096 "$disk/filler"

start_x
start_app "$bin" "$page"
wait_for_app_windows 1 10 || fail "no window"
xdotool key space
editor=$(wait_for_window 'page.html - Rilo Java' 10) || fail "no editor window for the page"
xdotool windowactivate --sync "$editor" 2>/dev/null || true
xdotool windowfocus --sync "$editor"
xdotool type --delay 30 'X'

# ファイル → 上書き保存: the fourth item of the first menu.
open_menu 1
pick_menu_item 4
message=$(wait_for_window 'Rilo Java －　警告' 10) || fail "no message after the failed save"
cmp "$page" "$E2E_TMP/original" || fail "the file on the full disk changed"
leftover=$(ls -A "$disk" | grep -v -x -e page.html -e filler || true)
[[ -z $leftover ]] || fail "left on the disk: $leftover"
xdotool windowfocus --sync "$message" key Return
wait_until_gone 'Rilo Java －　警告' 5 || fail "the message stayed"

# The edit is not saved, so closing asks; No closes without saving.
xdotool windowfocus --sync "$editor"
close_without_saving
cmp "$page" "$E2E_TMP/original" || fail "the file changed after No"
echo "full disk journey passed"
