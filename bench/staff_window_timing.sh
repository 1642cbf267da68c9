#!/usr/bin/env bash
# The staff window against pension-calc on the same staff list: a workbook of
# N rows (default 100,000) opened and shown, against `pension-calc --batch` of
# it; M statements (default 2,000) made from the window's run, against
# `pension-calc --batch --statements`. Each the median of three whole runs, on
# the offscreen platform. Prints the times and their ratios.
set -euo pipefail
n=${1:-100000}
m=${2:-2000}
source "$(dirname "$0")/staff_list.sh"
cmake --build build --target staff_window_timing pension-calc-pdf >/dev/null
window=$PWD/build/cli/staff_window_timing
export QT_QPA_PLATFORM=offscreen

median3() {  # seconds of the middle one of three runs of "$@"
  for _ in 1 2 3; do
    /usr/bin/time -f %e "$@" 2>&1 >/dev/null | tail -1
  done | sort -n | sed -n 2p
}

staff "$n" >"$work/staff.csv"
# A workbook as a staff list: the list's own columns come first, its results after.
"$exe" --batch "$work/staff.csv" --format xlsx --quiet >"$work/staff.xlsx"
batch=$(median3 "$exe" --batch "$work/staff.xlsx" --quiet)
shown=$(median3 "$window" open "$work/staff.xlsx")

staff "$m" >"$work/few.csv"
cli() { rm -rf "$work/cli"; "$exe" --batch "$work/few.csv" --statements "$work/cli" --name-column name --quiet; }
win() { rm -rf "$work/win"; "$window" statements "$work/few.csv" "$work/win"; }
export -f cli win
export exe window work
cli_statements=$(median3 bash -c cli)
window_statements=$(median3 bash -c win)

awk -v n="$n" -v m="$m" -v batch="$batch" -v shown="$shown" -v cs="$cli_statements" \
    -v ws="$window_statements" -v jobs="$(nproc)" 'BEGIN {
  printf "%d-row workbook, pension-calc --batch:      %6.2f s\n", n, batch
  printf "%d-row workbook, opened and shown:          %6.2f s\n", n, shown
  printf "ratio:                                       %6.2f (target <= 1.5)\n", shown / batch
  printf "%d statements, pension-calc (%d threads):  %6.2f s\n", m, jobs, cs
  printf "%d statements, the window:                 %6.2f s\n", m, ws
  printf "ratio:                                       %6.2f (target <= 1.2)\n", ws / cs
}'
