#!/usr/bin/env bash
# Builds the screenshot driver and grabs the calculator's windows under Xvfb into ui/screenshots/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target pension_ui_screenshots -j"$(nproc)" >/dev/null
out="$root/ui/screenshots"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$build/ui/pension_ui_screenshots" "$out"
ls "$out"/*.png
