#!/usr/bin/env bash
# Times the calculator under Xvfb against the smallest Qt Widgets program doing
# the same (bench/ui_anchor.cpp), both built and run in this one run, interleaved:
# process start to the first painted window, a press to the painted result window
# (the anchor: a dialog), and peak memory. Prints the medians of N runs each
# (default 21) and the calculator's figure as a multiple of the anchor's.
set -euo pipefail
# Where allowed (as root), run above other work on the machine, so that builds
# beside the runs disturb the figures less; both programs and Xvfb alike.
renice -n -10 -p $$ >/dev/null 2>&1 || true
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
runs=${1:-21}
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target ui_timing ui_anchor >/dev/null
start_xvfb 1280x1024x24
# The figures the calculator's own scratch files would land beside stay out of the tree.
cd "$XDG_RUNTIME_DIR"
root=$OLDPWD
# One unmeasured run of each first: the session's own first-use costs (the
# message bus activating its services, the files of a fresh build) are not theirs.
for program in ui_timing ui_anchor; do "$root/build/bench/$program" >/dev/null; done
for _ in $(seq "$runs"); do
  for program in ui_timing ui_anchor; do
    PENSION_T0_US=${EPOCHREALTIME/./} "$root/build/bench/$program" | sed "s/^/$program /" >>figures
  done
done
median() {  # program key
  awk -v p="$1" -v k="$2" '$1 == p && $2 == k {print $3}' figures | sort -n |
    awk '{a[NR] = $1} END {print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}
printf '%-30s %11s %11s %7s %8s\n' "median of $runs runs" calculator "minimal Qt" ratio target
while IFS='|' read -r key name target; do
  c=$(median ui_timing "$key") a=$(median ui_anchor "$key")
  awk -v n="$name" -v c="$c" -v a="$a" -v t="$target" \
    'BEGIN {printf "%-30s %11.1f %11.1f %7.2f %8s\n", n, c, a, c / a, "<= " t}'
done <<'TABLE'
first_paint_ms|first paint (ms)|1.3
result_ms|press to painted result (ms)|3
peak_rss_mb|peak memory (MB)|1.3
TABLE
