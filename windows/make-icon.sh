#!/usr/bin/env bash
# Makes the Windows icon (calculadora-financeira.ico, committed beside this
# script) from the desktop icon, at the sizes Windows shows: 16 to 256
# pixels. Run again after the desktop icon changes.
set -euo pipefail
cd "$(dirname "$0")"
../scripts/install-deps.sh librsvg2-bin imagemagick
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 24 32 48 64 256)
for size in "${sizes[@]}"; do
  rsvg-convert -w "$size" -h "$size" ../desktop/calculadora-financeira.svg -o "$work/$size.png"
done
convert $(printf "$work/%s.png " "${sizes[@]}") calculadora-financeira.ico
