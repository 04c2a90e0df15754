#!/usr/bin/env bash
# Rasterises every SVG picture in $1 to a PNG of the same name in $2, at twice the size the
# picture states (the size it is drawn at on a 1080 x 1920 screen), so that the browser, which
# scales them down to what it shows, draws sharp edges on every phone.
set -euo pipefail
src="$1"
dst="$2"
mkdir -p "$dst"
for svg in "$src"/*.svg; do
  name="$(basename "$svg" .svg)"
  png="$dst/$name.png"
  [ "$png" -nt "$svg" ] && continue
  rsvg-convert --zoom 2 --format png --output "$png" "$svg"
done
