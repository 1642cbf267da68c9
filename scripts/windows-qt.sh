#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (qtbase, then QCustomPlot against it) from Debian's own
# sources of what the Linux build uses, once, into a cache folder outside the source
# tree. Prints the Qt prefix. The first build is long; later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/windows-source.sh
cache=$windows_cache
prefix=$cache/qt6-mingw64
if [ -f "$prefix/.qtbase-complete" ] && [ -f "$prefix/.qcustomplot-complete" ]; then echo "$prefix"; exit 0; fi
mkdir -p "$cache"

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
