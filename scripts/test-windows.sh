#!/usr/bin/env bash
# Builds the Windows package with its test programs (scripts/build-windows.sh
# --tests), runs the tests under wine, then tries the package as a user would:
# unzipped into an empty folder, pension-calc.exe gives the touchstone's bytes and
# a PDF, and the calculator shows its input window on an X server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
zip=$(bash scripts/build-windows.sh --tests | tail -n 1)
source scripts/windows-cache.sh
cache=$windows_cache
export WINEPREFIX=${WINEPREFIX:-$cache/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
# A wine folder is made on first use; once, before tests run side by side.
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
"$wine" wineserver -w 2>/dev/null || true

QT_QPA_PLATFORM=offscreen ctest --test-dir build/windows/build --output-on-failure -j"$(nproc)"

# The package alone: nothing of the build on the DLL search path.
try=$(mktemp -d)
# Wine's own processes of our wine folder end before the X server does.
trap '/usr/lib/wine/wineserver -k 2>/dev/null; rm -rf "$try"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
unzip -q "$zip" -d "$try"
dir=$(echo "$try"/pension-calculator-*-win64)
(unset WINEPATH; cd "$try" && "$wine" "$dir/pension-calc.exe" --batch "$repo/cli/tests/touchstone/cases.csv") >"$try/batch.csv"
cmp "$try/batch.csv" cli/tests/touchstone/expected.csv
echo "pension-calc.exe: the touchstone's bytes"
(unset WINEPATH; cd "$try" && "$wine" "$dir/pension-calc.exe" --format pdf) | head -c 5 | grep -q '%PDF-'
echo "pension-calc.exe: a PDF"
# Names its code page lacks, in a file, a folder and a column: the command line
# is read as Windows keeps it (wine takes ours in the locale's encoding).
printf 'id,ФИО,age,sex,variant,pension_age,stop_age,salary,growth,rate\n1,Иванов Иван,30,male,0,,,15,0,guaranteed\n' \
  >"$try/сотрудники.csv"
(unset WINEPATH; cd "$try" && LC_ALL=C.UTF-8 "$wine" "$dir/pension-calc.exe" --batch сотрудники.csv \
  --statements Ведомости --name-column ФИО --quiet) | grep -q ',Иванов Иван.pdf$'
pdfinfo "$try/Ведомости/Иванов Иван.pdf" >/dev/null
echo "pension-calc.exe: Cyrillic file, folder and column names"

# The calculator on Xvfb: its input window drawn at its size in its colour, then closed.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
(cd "$try" && unset WINEPATH && exec "$wine" "$dir/pension-calculator.exe") &
program=$!
window=""
for _ in $(seq 120); do
  window=$(xdotool search --onlyvisible --name 'Расчет размера корпоративной пенсии' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.5
done
[ -n "$window" ] || { echo "no input window" >&2; exit 1; }
sleep 2
geometry=$(xdotool getwindowgeometry "$window")
size=$(echo "$geometry" | sed -n 's/.*Geometry: //p')
read -r x y < <(echo "$geometry" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
shot=build/windows/input-window.png
import -window root "$shot"
echo "input window: $size at $x,$y; screenshot $shot"
[ "$size" = 608x416 ] || { echo "the input window is $size, not 608x416" >&2; exit 1; }
# Its own colour (the form's 220, 203, 137) in its corners, where no control lies.
for at in "3 3" "604 3" "604 412"; do
  read -r dx dy <<<"$at"
  colour=$(convert "$shot" -format "%[pixel:p{$((x + dx)),$((y + dy))}]" info:)
  [ "$colour" = "srgb(220,203,137)" ] || { echo "at +$dx+$dy the window is $colour" >&2; exit 1; }
done
# "Выход" (25, 357, 123 x 35 in the form) ends the program.
xdotool mousemove $((x + 86)) $((y + 374)) click 1
for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
wait "$program"
echo "pension-calculator.exe: shown and closed"
