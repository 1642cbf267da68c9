#!/usr/bin/env bash
# Prints the browser page's figures beside their targets: file size; navigation to
# a usable "Размер пенсии" against the anchor, a static page of the same size (the
# page itself with its script inert); a press of it to the painted report in
# frames. Medians of N runs (default 11).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
node bench/web_timing.mjs build/web/pension-calculator.html "${1:-11}"
