#!/usr/bin/env bash
# Times the comparison window under Xvfb: a press of "Сравнить варианты" to the
# painted window (first press in a fresh process), wall clock and process CPU.
# Prints the medians of N runs (default 11).
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
runs=${1:-11}
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target compare_timing >/dev/null
start_xvfb 1024x768x24
cd "$XDG_RUNTIME_DIR"
root=$OLDPWD
for _ in $(seq "$runs"); do "$root/build/bench/compare_timing" >>figures; done
for key in compare_ms compare_cpu_ms; do
  awk -v k="$key" '$1 == k {print $2}' figures | sort -n |
    awk -v k="$key" '{v[NR] = $1} END {printf "%-15s median %6.1f  (min %.1f, max %.1f, %d runs; target <= 50)\n", k, v[int((NR + 1) / 2)], v[1], v[NR], NR}'
done
