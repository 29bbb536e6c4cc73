#!/usr/bin/env bash
# The program's icon in the sizes Windows shows it at (16, 24, 32, 48 and
# 256 pixels; the largest stored as PNG), made from one PNG image with
# ImageMagick and icoutils (32-bit colour, so edges keep their alpha):   program_icon.sh <image.png> <icon.ico>
set -euo pipefail
image=$1 icon=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's own name first: another "convert" may stand earlier on PATH.
convert=$(command -v convert-im6.q16 || command -v convert) || { echo "program_icon: ImageMagick is missing" >&2; exit 1; }
for size in 16 24 32 48 256; do
  "$convert" "$image" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$work/$size.png"
done
icotool -c --bit-depth=32 -o "$icon" "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" --raw="$work/256.png"
