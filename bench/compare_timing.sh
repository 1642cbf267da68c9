#!/usr/bin/env bash
# Times the comparison window under Xvfb: a press of "Сравнить варианты" to the
# painted window (first press in a fresh process), wall clock and process CPU.
# Prints the medians of N runs (default 11).
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- "$0" "$@"
fi
cd "$(dirname "$0")/.."
runs=${1:-11}
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target compare_timing >/dev/null
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$XDG_RUNTIME_DIR/display")
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$XDG_RUNTIME_DIR"
root=$OLDPWD
for _ in $(seq "$runs"); do "$root/build/bench/compare_timing" >>figures; done
for key in compare_ms compare_cpu_ms; do
  awk -v k="$key" '$1 == k {print $2}' figures | sort -n |
    awk -v k="$key" '{v[NR] = $1} END {printf "%-15s median %6.1f  (min %.1f, max %.1f, %d runs; target <= 50)\n", k, v[int((NR + 1) / 2)], v[1], v[NR], NR}'
done
