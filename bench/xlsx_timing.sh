#!/usr/bin/env bash
# A staff list of N rows (default 100,000) as pension-calc reads and writes it:
# from .xlsx to .xlsx against the same rows from CSV to CSV, and the peak
# memory of an .xlsx run of N rows against one of N/10, which stays flat when
# the workbook is read as a stream. Prints the times, their ratio (the aim:
# within 3x) and the memory of both runs. The input workbook is written by
# python3-openpyxl, as another program would write it.
set -euo pipefail
n=${1:-100000}
source "$(dirname "$0")/staff_list.sh"

# workbook NAME ROWS: the staff list as NAME.csv and, written by openpyxl, NAME.xlsx.
workbook() {
  staff "$2" >"$1.csv"
  /usr/bin/python3 - "$1" <<'PY'
import csv, sys, openpyxl
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet("Сотрудники")
for row in csv.reader(open(sys.argv[1] + ".csv", encoding="utf-8")):
    ws.append([int(v) if v.isdigit() else (v or None) for v in row])
wb.save(sys.argv[1] + ".xlsx")
PY
}
# run OUTPUT ARGS...: the wall-clock and CPU seconds and peak kilobytes of one run.
run() {
  local out=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$exe" "$@" --quiet >"$out"
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$work/time"
}

workbook "$work/big" "$n"
workbook "$work/small" "$((n / 10))"
read -r csv_s csv_cpu csv_kb < <(run "$work/out.csv" --batch "$work/big.csv")
read -r xlsx_s xlsx_cpu xlsx_kb < <(run "$work/out.xlsx" --batch "$work/big.xlsx" --format xlsx)
read -r _ _ small_kb < <(run "$work/small-out.xlsx" --batch "$work/small.xlsx" --format xlsx)
echo "$n rows, CSV to CSV:   ${csv_s} s wall clock, ${csv_cpu} s CPU, ${csv_kb} kB peak"
echo "$n rows, xlsx to xlsx: ${xlsx_s} s wall clock, ${xlsx_cpu} s CPU, ${xlsx_kb} kB peak"
awk -v a="$xlsx_s" -v b="$csv_s" -v c="$xlsx_cpu" -v d="$csv_cpu" \
  'BEGIN { printf "xlsx/CSV: %.2fx wall clock, %.2fx CPU (aim: within 3x)\n", a / b, c / d }'
echo "$((n / 10)) rows, xlsx to xlsx: ${small_kb} kB peak"
awk -v a="$xlsx_kb" -v b="$small_kb" 'BEGIN { printf "peak memory, %dx the rows: %.2fx\n", 10, a / b }'
