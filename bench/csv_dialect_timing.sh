#!/usr/bin/env bash
# The sweep of ages, pension ages, rates and every variant on one
# thread, as plain CSV and in a Russian Excel's dialect: the CPU seconds of
# each (the least of five runs) and their ratio (the aim: within 1.3x).
set -euo pipefail
source "$(dirname "$0")/staff_list.sh"
sweep=(--sweep age --sweep pension-age --sweep rate --variant all --jobs 1)
# best DIALECT: the least CPU seconds of five runs.
best() {
  local least=
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%U %S' -o "$work/time" "$exe" "${sweep[@]}" --csv-dialect "$1" >/dev/null
    least=$(awk -v l="$least" '{ s = $1 + $2; if (l == "" || s < l) l = s; printf "%.3f", l }' "$work/time")
  done
  echo "$least"
}
rows=$("$exe" "${sweep[@]}" | wc -l)
plain=$(best plain)
excel=$(best excel)
echo "$((rows - 1)) rows, plain CSV: ${plain} s CPU"
echo "$((rows - 1)) rows, Excel CSV: ${excel} s CPU"
awk -v a="$excel" -v b="$plain" 'BEGIN { printf "Excel/plain: %.2fx (aim: within 1.3x)\n", a / b }'
