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
# The text is coloured: tags and attributes stand out from the grey of the
# window and the black of the text, in a clear share of the picture.
coloured=$(convert "$tmp/shot.png" -colorspace HSL -channel G -separate +channel \
  -threshold 40% -format '%[fx:mean]' info:)
awk -v share="$coloured" 'BEGIN { exit !(share > 0.002) }' ||
  { echo "FAIL: only a share of $coloured of the screenshot is coloured" >&2; exit 1; }
echo "screenshot test passed: ${width}x$height, coloured share $coloured"
