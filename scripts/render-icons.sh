#!/usr/bin/env bash
# Renders the PNG icons from data/icons/rilo-html.svg; run it after changing
# the drawing and commit the results. The PNGs are kept in the repository so
# that building and installing the editor needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" rilo-html.svg -o "rilo-html-$size.png"
done
