#!/usr/bin/env bash
# A statement for every employee, as pension-calc makes them: N statements
# (default 1,000) into a folder by one --batch --statements run, against N
# single --format pdf runs, one a row, as a script would make them without it;
# and the peak memory of a 10,000-row run against a 100-row one.
# Prints the wall-clock times, the speed-up and the memory ratio.
set -euo pipefail
n=${1:-1000}
source "$(dirname "$0")/staff_list.sh"
now() { date +%s.%N; }

staff "$n" >"$work/staff.csv"
t0=$(now)
"$exe" --batch "$work/staff.csv" --statements "$work/out" --name-column name --quiet >/dev/null
t1=$(now)
[ "$(ls "$work/out" | wc -l)" -eq "$n" ] || { echo "expected $n statements" >&2; exit 1; }

# The same rows one process each.
tail -n +2 "$work/staff.csv" | while IFS=, read -r _ _ age sex variant _ _ salary growth rate; do
  "$exe" --age "$age" --sex "$sex" --variant "$variant" --salary "$salary" \
    --growth "$growth" --rate "$rate" --format pdf >"$work/single.pdf"
done
t2=$(now)

peak() {  # peak resident memory in KiB of ROWS statements
  staff "$1" >"$work/m.csv"
  rm -rf "$work/m"
  /usr/bin/time -f %M "$exe" --batch "$work/m.csv" --statements "$work/m" --quiet 2>&1 >/dev/null | tail -1
}
small=$(peak 100)
large=$(peak 10000)

awk -v n="$n" -v t0="$t0" -v t1="$t1" -v t2="$t2" \
    -v small="$small" -v large="$large" -v jobs="$(nproc)" 'BEGIN {
  batch = t1 - t0; singles = t2 - t1
  printf "%d statements into a folder (%d threads): %.2f s\n", n, jobs, batch
  printf "%d single --format pdf runs:            %.2f s\n", n, singles
  printf "speed-up:                                %.1fx (target >= 20x)\n", singles / batch
  printf "peak memory, 100 rows:    %6.1f MiB\n", small / 1024
  printf "peak memory, 10,000 rows: %6.1f MiB\n", large / 1024
  printf "ratio:                    %6.2f (target <= 1.5)\n", large / small
}'
