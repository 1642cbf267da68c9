#!/usr/bin/env bash
# Times the calculator under Xvfb: process start to the first painted input
# window, a press of "Размер пенсии" to the painted result, and peak memory.
# Prints the median of N runs (default 11). Needs a build with bench/ui_timing.
set -euo pipefail
# A desktop session has a message bus; without one Qt's bus client tries to
# autolaunch one on every start, which no user's start-up pays.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
cd "$(dirname "$0")/.."
runs=${1:-11}
bin=build/bench/ui_timing
[ -x "$bin" ] || cmake --build build --target ui_timing >/dev/null
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
# One X server for all runs, so its own start-up is not counted.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
out=$XDG_RUNTIME_DIR/figures
for _ in $(seq "$runs"); do
  PENSION_T0_US=${EPOCHREALTIME/./} "$bin" >>"$out"
done
for key in first_paint_ms result_ms peak_rss_mb; do
  grep "^$key " "$out" | awk '{print $2}' | sort -n |
    awk -v k="$key" '{v[NR]=$1} END {printf "%-14s median %6.1f  (min %.1f, max %.1f, %d runs)\n", k, v[int((NR+1)/2)], v[1], v[NR], NR}'
done
