#!/usr/bin/env bash
# test_screenshot.sh PROGRAM: scripts/screenshot.sh still makes the README's
# picture: a PNG of about the editor window's size, its text coloured.
# Nothing is compared pixel by pixel; the picture in docs/ is left as it is.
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
# The text is coloured: the clear colours of the picture (not grey, not near
# black or white), sorted into twelve hues of 30 degrees, fill at least three
# hues with more than a thousandth of the picture each. Text of one colour
# fills one.
hues=$(convert "$tmp/shot.png" -colorspace HSL -depth 8 txt:- | awk -F'[(),%]+' '
  NR > 1 { n++; if ($4 > 40 && $5 > 15 && $5 < 85) hue[int($3 / 30) % 12]++ }
  END { k = 0; for (h in hue) if (hue[h] > n / 1000) k++; print k }')
((hues >= 3)) || { echo "FAIL: the screenshot's text has $hues colours, not coloured" >&2; exit 1; }
echo "screenshot test passed: ${width}x$height, $hues hues"
