#!/usr/bin/env bash
# Builds the Windows package with its test programs (scripts/build-windows.sh
# --tests), runs the tests under wine, then tries the package as a user would:
# unzipped into an empty folder, pension-calc.exe gives the touchstone's bytes and
# a PDF; installed from the MSI, the same, and the calculator shows its input
# window and the comparison on an X server of its own; uninstalled, nothing stays.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
zip=$(bash scripts/build-windows.sh --tests | tail -n 1)
source scripts/windows-cache.sh
cache=$windows_cache
export WINEPREFIX=${WINEPREFIX:-$cache/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
winepath_of() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# A wine folder is made on first use; once, before tests run side by side.
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1
# pension-calc lays its PDFs out in the font files of Windows' Fonts folder, where
# a real Windows has its serif faces and a new wine folder has none.
cp -n /usr/share/fonts/truetype/liberation/LiberationSerif-*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
"$wine" wineserver -w 2>/dev/null || true

# Now and then wine fails to start one of many programs started side by side, before
# it prints anything: a test fails only when it fails twice.
QT_QPA_PLATFORM=offscreen ctest --test-dir build/windows/build --output-on-failure -j"$(nproc)" \
  --repeat until-pass:2

# The package alone: nothing of the build on the DLL search path.
try=$(mktemp -d)
# Wine's own processes of our wine folder end before the X server does.
trap '/usr/lib/wine/wineserver -k 2>/dev/null; rm -rf "$try"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
unzip -q "$zip" -d "$try"
dir=$(echo "$try"/pension-calculator-*-win64)
# The licences beside the programs, and each DLL of others' named in the notice.
for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -s "$dir/$text" ] || { echo "the zip lacks $text" >&2; exit 1; }
done
for dll in "$dir"/*.dll; do
  name=${dll##*/}
  case $name in Qt6*.dll | pension-calc-pdf.dll) continue ;; esac
  grep -qF "$name" "$dir/THIRD-PARTY-NOTICES.txt" || { echo "THIRD-PARTY-NOTICES.txt does not name $name" >&2; exit 1; }
done
# The notice names the Debian version of each library built from source.
for marker in "$cache"/xlsx-mingw64/.*-complete "$cache"/musl-pow/.musl-complete; do
  package=${marker##*/.}; package=${package%-complete}
  grep -qF "Debian's $package $(cat "$marker")" "$dir/THIRD-PARTY-NOTICES.txt" ||
    { echo "THIRD-PARTY-NOTICES.txt does not name $package $(cat "$marker")" >&2; exit 1; }
done
echo "the zip: the licences beside the programs, every library named"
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
pdfinfo "$try/Ведомости/Иванов Иван.pdf" | grep -q '^Pages: *1$'
pdffonts "$try/Ведомости/Иванов Иван.pdf" | grep -q '^[A-Z]*+\?LiberationSerif '
echo "pension-calc.exe: Cyrillic file, folder and column names; a statement of one page in the system's fonts"

# Workbooks as an HR office keeps its staff list: the touchstone's cases in a
# workbook of Cyrillic file, sheet and column names. Read, they give the
# touchstone's figures; written as a workbook and as Excel's CSV, the same
# cells and bytes as the Linux program's.
/usr/bin/python3 - cli/tests/touchstone/cases.csv "$try/сотрудники.xlsx" <<'EOF'
import csv, sys, openpyxl
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8")))
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Сотрудники"
sheet.append(rows[0] + ["ФИО"])
def cell(text):
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text or None
for i, row in enumerate(rows[1:]):
    sheet.append([cell(text) for text in row] + [f"Сотрудник {i + 1}"])
book.save(sys.argv[2])
EOF
# The user's temporary folder, where the workbook is put together, in Cyrillic as
# a Russian user name makes it, which this locale's code page (1252) lacks: the
# writer's library names its files in that code page. Nothing may stay there.
mkdir "$try/Временные файлы"
temp=$(winepath_of "$try/Временные файлы")
for output in .csv:--format:csv -excel.csv:--csv-dialect:excel .xlsx:--format:xlsx; do
  IFS=: read -r name option value <<<"$output"
  (unset WINEPATH; cd "$try" && LC_ALL=C.UTF-8 TMP=$temp TEMP=$temp "$wine" "$dir/pension-calc.exe" \
    --batch сотрудники.xlsx "$option" "$value") >"$try/результаты$name"
done
[ -z "$(ls -A "$try/Временные файлы")" ] || { echo "the workbook's temporary files stayed" >&2; exit 1; }
/usr/bin/python3 - cli/tests/touchstone/expected.csv "$try"/результаты <<'EOF'
import csv, io, math, sys, openpyxl
expected = list(csv.reader(open(sys.argv[1], encoding="utf-8", newline="")))
width = expected[0].index("outcome")  # the inputs; the name column comes after them
want = [row[:width] + [f"Сотрудник {i}" if i else "ФИО"] + row[width:] for i, row in enumerate(expected)]
got = list(csv.reader(io.StringIO(open(sys.argv[2] + ".csv", encoding="utf-8", newline="").read())))
assert got == want, "the workbook read does not give the touchstone's figures"
plain = "".join(",".join(row) + "\n" for row in want)
excel = "\ufeff" + plain.translate(str.maketrans({".": ",", ",": ";"})).replace("\n", "\r\n")
assert open(sys.argv[2] + "-excel.csv", "rb").read() == excel.encode(), "Excel's CSV differs"
sheet = openpyxl.load_workbook(sys.argv[2] + ".xlsx").active
assert sheet.title == "Результаты" and sheet.freeze_panes == "A2", (sheet.title, sheet.freeze_panes)
cells = [[c.value for c in row] for row in sheet.iter_rows()]
assert cells[0] == want[0] and len(cells) == len(want), (cells[0], len(cells))
for r, (texts, values) in enumerate(zip(want[1:], cells[1:]), start=2):
    for text, value in zip(texts, values):
        if isinstance(value, (int, float)):
            assert math.isclose(value, float(text), rel_tol=1e-15), (r, text, value)
        else:
            assert value == (text or None), (r, text, value)
EOF
echo "pension-calc.exe: a workbook of Cyrillic file, sheet and column names read; written as .xlsx and Excel's CSV"

# What each program's manifest declares: Windows 10/11, per-monitor DPI
# awareness, long paths.
for exe in pension-calculator.exe pension-staff.exe pension-calc.exe; do
  text=$(strings "$dir/$exe")
  for word in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a PerMonitorV2 '<longPathAware[^>]*>true'; do
    grep -q "$word" <<<"$text" || { echo "$exe: its manifest lacks $word" >&2; exit 1; }
  done
done
echo "pension-calculator.exe, pension-staff.exe, pension-calc.exe: manifests"

# The MSI as an IT department deploys it: installed silently, the installed
# programs tried (pension-calc.exe gives the touchstone's bytes, the calculator
# shows its windows), then removed without a trace. Its names are in
# Windows-1251, the code page of a Russian Windows, as here.
msi=${zip%.zip}.msi
version=$(cat build/windows/build/version.txt)
files="$WINEPREFIX/drive_c/Program Files/Pension Calculator"
LANG=ru_RU.UTF-8 "$wine" msiexec /i "$(winepath_of "$msi")" /qn
(unset WINEPATH; cd "$try" && "$wine" "$files/pension-calc.exe" --batch "$repo/cli/tests/touchstone/cases.csv") \
  >"$try/installed.csv"
cmp "$try/installed.csv" cli/tests/touchstone/expected.csv
for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  cmp "$files/$text" "$dir/$text" || { echo "the MSI did not install $text" >&2; exit 1; }
done
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | tr -d '\r' |
  grep -aq "DisplayVersion *REG_SZ *$version" || { echo "not in Programs and Features" >&2; exit 1; }
find "$WINEPREFIX/drive_c/users" -name 'Калькулятор корпоративной пенсии.lnk' | grep -q . ||
  { echo "no Start-menu shortcut" >&2; exit 1; }
find "$WINEPREFIX/drive_c/users" -name 'Расчёт пенсий по списку сотрудников.lnk' | grep -q . ||
  { echo "no Start-menu shortcut of the staff window" >&2; exit 1; }
echo "the MSI: installed silently, with the licences; the installed pension-calc.exe gives the touchstone's bytes"

# The installed calculator on Xvfb: its input window drawn at its size in its
# colour; "Размер пенсии", then "Сравнить варианты" opens the comparison with
# its charts (screenshots in build/windows/); "Выход" ends it.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
(cd "$try" && unset WINEPATH && exec "$wine" "$files/pension-calculator.exe") &
program=$!
window_of() {  # window_of TITLE: the id of the shown window so named, waiting up to a minute
  local id=""
  for _ in $(seq 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.5
  done
  [ -n "$id" ] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
place_of() {  # place_of WINDOW: "x y width height"
  xdotool getwindowgeometry "$1" |
    sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p; s/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | paste -sd' '
}
shot_of() {  # shot_of WINDOW NAME SIZE: the window alone in build/windows/NAME.png, checked to be SIZE
  local x y w h
  read -r x y w h < <(place_of "$1")
  shot=build/windows/$2.png
  import -window root -crop "${w}x$h+$x+$y" +repage "$shot"
  echo "$2: ${w}x$h at $x,$y; screenshot $shot"
  [ "${w}x$h" = "$3" ] || { echo "$2 is ${w}x$h, not $3" >&2; exit 1; }
}
window=$(window_of 'Расчет размера корпоративной пенсии')
sleep 2
shot_of "$window" input-window 608x416
# Its own colour (the form's 220, 203, 137) in its corners, where no control lies.
for at in "3 3" "604 3" "604 412"; do
  read -r dx dy <<<"$at"
  colour=$(convert "$shot" -format "%[pixel:p{$dx,$dy}]" info:)
  [ "$colour" = "srgb(220,203,137)" ] || { echo "at +$dx+$dy the window is $colour" >&2; exit 1; }
done
# "Размер пенсии" (470, 355, 123 x 39 in the form), then in the result
# "Сравнить варианты" (260, 313, 121 x 24).
read -r x y _ _ < <(place_of "$window")
xdotool mousemove $((x + 531)) $((y + 374)) click 1
result=$(window_of 'Результат расчета размера корпоративной пенсии')
sleep 1
read -r rx ry _ _ < <(place_of "$result")
xdotool mousemove $((rx + 320)) $((ry + 325)) click 1
compare=$(window_of 'Сравнение вариантов пенсионной схемы')
sleep 3
shot_of "$compare" compare-window 960x680
# Each chart's lines in colour: a blank chart is white, greys and its one marked point.
for chart in 390x390+80+195 390x390+555+195; do
  coloured=$(convert "$shot" -crop "$chart" +repage -colorspace HSL -channel G -separate +channel \
    -threshold 50% -format '%[fx:mean > 0.003]' info:)
  [ "$coloured" = 1 ] || { echo "the comparison's chart at $chart has no lines" >&2; exit 1; }
done
read -r cx cy _ _ < <(place_of "$compare")
# "Закрыть" closes the comparison (839, 640, 105 x 24), then the result (136, 313, 105 x 24).
click_closes() {  # click_closes WINDOW X Y: a click there closes that window within 30 s
  xdotool mousemove "$2" "$3" click 1
  for _ in $(seq 60); do xdotool getwindowname "$1" >/dev/null 2>&1 && xwininfo -id "$1" | grep -q IsViewable || return 0; sleep 0.5; done
  import -window root build/windows/left-open.png
  echo "window $1 stayed open (build/windows/left-open.png)" >&2; exit 1
}
click_closes "$compare" $((cx + 891)) $((cy + 652))
click_closes "$result" $((rx + 188)) $((ry + 325))
# "Выход" (25, 357, 123 x 35 in the form) ends the program.
xdotool mousemove $((x + 86)) $((y + 374)) click 1
for _ in $(seq 60); do kill -0 "$program" 2>/dev/null || break; sleep 0.5; done
kill -0 "$program" 2>/dev/null && { import -window root build/windows/left-open.png
  echo "pension-calculator.exe did not end on \"Выход\" (build/windows/left-open.png)" >&2; exit 1; }
wait "$program"
echo "pension-calculator.exe: shown, compared and closed"

LANG=ru_RU.UTF-8 "$wine" msiexec /x "$(winepath_of "$msi")" /qn
if [ -e "$files" ] ||
   find "$WINEPREFIX/drive_c/users" -name 'Калькулятор*.lnk' -o -name 'Расчёт пенсий*.lnk' | grep -q .; then
  echo "left behind after msiexec /x:" >&2
  find "$files" "$WINEPREFIX/drive_c/users" -name '*алькулятор*' -o -name 'Расчёт пенсий*' >&2; exit 1
fi
echo "the MSI: removed without a trace"
