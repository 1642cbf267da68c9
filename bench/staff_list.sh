# Sourced by the timing scripts: builds pension-calc, sets `exe` and a `work`
# folder removed on exit, and defines `staff ROWS`, a staff list of ROWS
# employees with Cyrillic names and every variant, as CSV on standard output.
renice -n -10 -p $$ >/dev/null 2>&1 || true
cd "$(dirname "$0")/.."
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target pension-calc >/dev/null
exe=$PWD/build/cli/pension-calc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

staff() {
  awk -v rows="$1" 'BEGIN {
    print "id,name,age,sex,variant,pension_age,stop_age,salary,growth,rate"
    for (i = 0; i < rows; i++)
      printf "%d,Сотрудник %d,%d,%s,%d,,,%d,%d,%s\n", 1000 + i, i, 20 + i % 30,
             i % 2 ? "female" : "male", i % 4, 10 + i % 90, i % 10, i % 3 ? i % 3 * 5 : "guaranteed"
  }'
}
