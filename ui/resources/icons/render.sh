#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG source. The PNGs are kept
# in the repository so that building needs no SVG renderer (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" pension-calculator.svg -o "pension-calculator-$size.png"
done
