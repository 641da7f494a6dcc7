#!/usr/bin/env bash
# test_screenshot.sh PROGRAM: scripts/screenshot.sh still makes the README's
# picture: a PNG of about the editor window's size. Nothing is compared pixel
# by pixel; the picture in docs/ is left as it is.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bash "$(dirname "$0")/../../scripts/screenshot.sh" "$1" "$tmp/shot.png"
read -r format width height < <(identify -format '%m %w %h\n' "$tmp/shot.png")
[[ $format == PNG ]] || { echo "FAIL: the screenshot is $format, not PNG" >&2; exit 1; }
((width >= 600 && width <= 1280 && height >= 400 && height <= 800)) ||
  { echo "FAIL: the screenshot is ${width}x$height" >&2; exit 1; }
# A blank or failed capture compresses to almost nothing.
(($(stat -c %s "$tmp/shot.png") > 20000)) ||
  { echo "FAIL: the screenshot has only $(stat -c %s "$tmp/shot.png") bytes" >&2; exit 1; }
echo "screenshot test passed: ${width}x$height"
