#!/usr/bin/env bash
# Prints the browser page's figures beside their targets: file size; navigation to
# a usable "Размер пенсии" against the anchor, a static page of the same size (the
# page itself with its script inert); a press of it to the painted report in
# frames. The two loads also with the CPU throttled 4× (a mid-range phone).
# Medians of N runs (default 11), page and static page interleaved.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
node bench/web_timing.mjs build/web/pension-calculator.html "${1:-11}"
