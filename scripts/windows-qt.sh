#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase, then QCustomPlot against it) from Debian's own
# sources of what the Linux build uses, once, into a cache folder outside the source
# tree. Prints the Qt prefix. The first build is long; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/windows-cache.sh
cache=$windows_cache
prefix=$cache/qt6-mingw64
if [ -f "$prefix/.qtbase-complete" ] && [ -f "$prefix/.qcustomplot-complete" ]; then echo "$prefix"; exit 0; fi
mkdir -p "$cache"
sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo

# Sources: a deb-src entry for the archive the system already uses, that archive only.
src=$cache/src
archive_uri() {  # the first archive the system's bookworm packages come from
  { awk '/^URIs:/ { print $2 }' /etc/apt/sources.list.d/*.sources 2>/dev/null
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /=/ && $i !~ /\]$/) { print $i; break } }' \
      /etc/apt/sources.list 2>/dev/null || true; } | { grep -v security || true; } | head -n 1
}
source_dir() {  # source_dir PACKAGE: fetches and unpacks it once, prints its folder
  if ! ls -d "$src/$1"-*/ >/dev/null 2>&1; then
    local list=/etc/apt/sources.list.d/pension-calculator-qt-src.sources
    if [ ! -f "$list" ]; then
      local uri; uri=$(archive_uri)
      [ -n "$uri" ] || { echo "no Debian archive found in the system's apt sources" >&2; exit 1; }
      printf '%s\n' 'Types: deb-src' "URIs: $uri" 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | $sudo tee "$list" >/dev/null
      $sudo apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
        -o APT::Get::List-Cleanup=0
    fi
    mkdir -p "$src"
    (cd "$src" && apt-get source -qq "$1" >/dev/null) || {
      echo "cannot fetch Debian's sources of $1 (apt-get source $1): see the messages above" >&2
      exit 1
    }
  fi
  ls -d "$src/$1"-*/ | head -n 1
}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake"
  -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}")
jobs=$(nproc)

# qtbase: Debian's host Qt provides moc, rcc and uic. Debian strips wintab.h, hence no
# tablet events; the Windows platform plugin needs opengl. Testlib and the offscreen
# platform serve the window tests under wine.
if [ ! -f "$prefix/.qtbase-complete" ]; then
  start=$(date +%s)
  qtbase=$(source_dir qt6-base)
  cmake -S "$qtbase" -B "$cache/build-qtbase" "${common[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=ON -DFEATURE_printsupport=ON \
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_offscreen=ON
  cmake --build "$cache/build-qtbase" -j"$jobs"
  cmake --install "$cache/build-qtbase" >/dev/null
  touch "$prefix/.qtbase-complete"
  echo "qtbase built in $(( $(date +%s) - start )) s" >&2
fi

# QCustomPlot, Debian's source with Debian's CMake build, for the charts.
if [ ! -f "$prefix/.qcustomplot-complete" ]; then
  start=$(date +%s)
  qcustomplot=$(source_dir qcustomplot)
  rm -rf "$cache/build-qcustomplot"
  "$prefix/bin/qt-cmake" -S "$qcustomplot" -B "$cache/build-qcustomplot" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${launcher[@]}" -DUSE_QT_VERSION=6 >/dev/null
  cmake --build "$cache/build-qcustomplot" -j"$jobs"
  cmake --install "$cache/build-qcustomplot" >/dev/null
  touch "$prefix/.qcustomplot-complete"
  echo "QCustomPlot built in $(( $(date +%s) - start )) s" >&2
fi
echo "$prefix"
