#!/usr/bin/env bash
# Builds libqpdf for 64-bit Windows, a static library, from Debian's own sources,
# once, into a cache folder outside the source tree: qpdf with its native crypto and
# the zlib of libz-mingw-w64-dev, and the JPEG library it needs (libjpeg-turbo, static,
# without its SIMD code, which needs an assembler). Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/windows-source.sh
prefix=$windows_cache/qpdf-mingw64
if [ -f "$prefix/.qpdf-complete" ]; then echo "$prefix"; exit 0; fi
mkdir -p "$prefix/include" "$prefix/lib"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake"
  -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}")
# The host's .pc files describe Linux libraries.
export PKG_CONFIG_LIBDIR=$prefix/no-pkgconfig
jobs=$(nproc)
sysroot=/usr/x86_64-w64-mingw32
[ -f "$sysroot/lib/libz.a" ] || { echo "no $sysroot/lib/libz.a: install libz-mingw-w64-dev" >&2; exit 1; }

if [ ! -f "$prefix/.jpeg-complete" ]; then
  start=$(date +%s)
  jpeg=$(source_dir libjpeg-turbo)
  rm -rf "$windows_cache/build-jpeg"
  cmake -S "$jpeg" -B "$windows_cache/build-jpeg" "${common[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include >/dev/null
  cmake --build "$windows_cache/build-jpeg" -j"$jobs" --target jpeg-static
  for header in jpeglib.h jmorecfg.h jerror.h; do cp "$jpeg/$header" "$prefix/include/"; done
  cp "$windows_cache/build-jpeg/jconfig.h" "$prefix/include/"
  cp "$windows_cache/build-jpeg/libjpeg.a" "$prefix/lib/"
  touch "$prefix/.jpeg-complete"
  echo "libjpeg-turbo built in $(( $(date +%s) - start )) s" >&2
fi

# The library alone: qpdf's programs, tests and examples are not needed.
start=$(date +%s)
qpdf=$(source_dir qpdf)
rm -rf "$windows_cache/build-qpdf"
# Its checks link Advapi32, a name only Windows' own file system finds as libadvapi32.a.
mkdir -p "$windows_cache/build-qpdf/case"
ln -s "$sysroot/lib/libadvapi32.a" "$windows_cache/build-qpdf/case/libAdvapi32.a"
cmake -S "$qpdf" -B "$windows_cache/build-qpdf" "${common[@]}" -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON \
  -DBUILD_DOC=OFF -DUSE_IMPLICIT_CRYPTO=OFF -DREQUIRE_CRYPTO_NATIVE=ON \
  -DZLIB_H_PATH="$sysroot/include" -DZLIB_LIB_PATH="$sysroot/lib/libz.a" \
  -DLIBJPEG_H_PATH="$prefix/include" -DLIBJPEG_LIB_PATH="$prefix/lib/libjpeg.a" \
  -DCMAKE_EXE_LINKER_FLAGS="-L$windows_cache/build-qpdf/case" >/dev/null
cmake --build "$windows_cache/build-qpdf" -j"$jobs" --target libqpdf
mkdir -p "$prefix/include/qpdf"
cp "$qpdf"/include/qpdf/*.h "$qpdf"/include/qpdf/*.hh "$prefix/include/qpdf/"
cp "$windows_cache/build-qpdf/libqpdf/libqpdf.a" "$prefix/lib/"
touch "$prefix/.qpdf-complete"
echo "qpdf built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
