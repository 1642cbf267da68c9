#!/usr/bin/env bash
# Installs what is missing, builds, runs every test (the browser page's too), runs
# them again under AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes every
# reader for PENSION_FUZZ_SECONDS (30) each, builds, installs and tries the Debian
# package, and builds and tries the Windows package where the machine can.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash scripts/test-web.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPENSION_SANITIZE=ON \
  -DPENSION_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp":print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

# Every reader fuzzed briefly on each change (their corpora were replayed above).
bash scripts/fuzz.sh "${PENSION_FUZZ_SECONDS:-30}"

bash scripts/package.sh
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --reinstall ./build/pension-calculator_*.deb >/dev/null
/usr/bin/pension-calc --version
/usr/bin/pension-calc --format text | head -n 3
# The installed program finds its PDF module.
test "$(/usr/bin/pension-calc --format pdf | head -c 5)" = %PDF-
cmp build/web/pension-calculator.html /usr/share/pension-calculator/web/pension-calculator.html
# The licences, in Debian's machine-readable form.
head -n 1 /usr/share/doc/pension-calculator/copyright | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
# The installed programs and the PDF module find every library they link, and
# the calculator starts (it runs until stopped).
if ldd /usr/bin/pension-calculator /usr/bin/pension-staff /usr/bin/pension-calc $(dpkg -L pension-calculator | grep '\.so$') |
   grep 'not found'; then
  exit 1
fi
status=0; (cd "$(mktemp -d)" && QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/pension-calculator) || status=$?
test "$status" = 124
status=0; (cd "$(mktemp -d)" && QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/pension-staff) || status=$?
test "$status" = 124
grep -qx 'Name\[ru\]=Расчёт пенсий по списку сотрудников' /usr/share/applications/pension-staff.desktop

# The Windows package and its tests under wine. Qt for Windows is built once into
# a cache: about 4 minutes on 15 cores, nearer an hour on two, too much of CI's
# time there; below 8 cores the package is tried only where Qt is already built.
source scripts/windows-cache.sh
if [ "$(nproc)" -ge 8 ] || [ -f "$windows_cache/qt6-mingw64/.qtbase-complete" ]; then
  bash scripts/test-windows.sh
else
  echo "Windows package not tried: $(nproc) cores and Qt for Windows not built (bash scripts/build-windows.sh)"
fi
