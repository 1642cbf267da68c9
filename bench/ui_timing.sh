#!/usr/bin/env bash
# Times the calculator under Xvfb against the smallest Qt Widgets program doing
# the same (bench/ui_anchor.cpp), both built and run in this one run, interleaved.
# What a person sees, as another X client sees it (bench/damage_watch.cpp, the
# X server's DAMAGE reports): the input window complete (its last drawing before
# the first press) from the process start; the first press of "Размер пенсии" to
# the result window's last drawing, and the later presses in the same process.
# Beside them the first paint as the program sees it, and peak memory. Prints the
# medians of N runs each (default 21) and the calculator's figure as a multiple
# of the anchor's.
set -euo pipefail
# Where allowed (as root), run above other work on the machine, so that builds
# beside the runs disturb the figures less; both programs and Xvfb alike.
renice -n -10 -p $$ >/dev/null 2>&1 || true
source "$(dirname "$0")/xvfb_session.sh"
cd "$(dirname "$0")/.."
runs=${1:-21}
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target ui_timing ui_anchor damage_watch >/dev/null
start_xvfb 1280x1024x24
# The figures the calculator's own scratch files would land beside stay out of the tree.
cd "$XDG_RUNTIME_DIR"
root=$OLDPWD

# run PROGRAM: one run under the watch; appends its figures to ./figures.
run() {
  "$root/build/bench/damage_watch" >watch &
  local watcher=$!
  for _ in $(seq 100); do grep -q ready watch 2>/dev/null && break; sleep 0.01; done
  PENSION_T0_US=${EPOCHREALTIME/./} "$root/build/bench/$1" >out
  sleep 0.05  # the last reports of the server on their way
  kill $watcher; wait $watcher 2>/dev/null || true
  # The window: its last drawing before the first press. A press: the last drawing
  # of another window (the dialog) before the next press.
  awk -v prog="$1" '
    FNR == NR { if ($1 == "damage") { n++; win[n] = $2; at[n] = $3 } next }
    $1 == "start_at" { t0 = $2; next }
    $1 == "window" { w = $2; next }
    $1 == "pressed_at" { p[++np] = $2; next }
    { print prog, $1, $2 }
    END {
      last = 0
      for (i = 1; i <= n; i++) if (win[i] == w && at[i] < p[1] && at[i] > last) last = at[i]
      print prog, "complete_ms", last - t0
      for (k = 1; k <= np; k++) {
        m = 0
        for (i = 1; i <= n; i++)
          if (win[i] != w && at[i] >= p[k] && (k == np || at[i] < p[k + 1]) && at[i] > m) m = at[i]
        print prog, (k == 1 ? "first_press_ms" : "later_press_ms"), m - p[k]
      }
    }' watch out >>figures
}

# One unmeasured run of each first: the session's own first-use costs (the
# message bus activating its services, the files of a fresh build) are not theirs.
for program in ui_timing ui_anchor; do run $program; done
: >figures
for _ in $(seq "$runs"); do
  for program in ui_timing ui_anchor; do run $program; done
done
median() {  # program key
  awk -v p="$1" -v k="$2" '$1 == p && $2 == k {print $3}' figures | sort -n |
    awk '{a[NR] = $1} END {print NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'
}
printf '%-34s %11s %11s %7s %8s\n' "median of $runs runs" calculator "minimal Qt" ratio target
while IFS='|' read -r key name target; do
  c=$(median ui_timing "$key") a=$(median ui_anchor "$key")
  awk -v n="$name" -v c="$c" -v a="$a" -v t="$target" \
    'BEGIN {printf "%-34s %11.1f %11.1f %7.2f %8s\n", n, c, a, c / a, t == "" ? "" : "<= " t}'
done <<'TABLE'
first_paint_ms|first paint, in process (ms)|
complete_ms|input window complete (ms)|1.4
first_result_ms|first press to paint, in process|
first_press_ms|first press to result drawn (ms)|4
later_press_ms|later presses to result drawn (ms)|
rss_before_press_mb|peak memory before a press (MB)|
peak_rss_mb|peak memory (MB)|1.25
TABLE
