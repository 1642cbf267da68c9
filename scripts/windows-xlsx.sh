#!/usr/bin/env bash
# Builds the workbook libraries for 64-bit Windows from Debian's own sources, once,
# into a cache folder outside the source tree: expat and libzip (the reader) and
# libxlsxwriter (the writer), as DLLs with the zlib of libz-mingw-w64-dev, each
# with its pkg-config file as on Linux. Each one done leaves its Debian version in
# .NAME-complete. Prints the prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
source scripts/windows-source.sh
prefix=$windows_cache/xlsx-mingw64
sysroot=/usr/x86_64-w64-mingw32
[ -f "$sysroot/lib/libz.dll.a" ] || { echo "no $sysroot/lib/libz.dll.a: install libz-mingw-w64-dev" >&2; exit 1; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake"
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=ON
  -DZLIB_INCLUDE_DIR="$sysroot/include" -DZLIB_LIBRARY="$sysroot/lib/libz.dll.a" "${launcher[@]}")
# The host's .pc files describe Linux libraries; the cache's own are found.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
jobs=$(nproc)

build() {  # build PACKAGE SUBFOLDER CMAKE-OPTIONS...: configure, build and install it once
  local package=$1 sub=$2; shift 2
  [ -f "$prefix/.$package-complete" ] && return
  local start dir
  start=$(date +%s)
  dir=$(source_dir "$package")
  rm -rf "$windows_cache/build-$package"
  cmake -S "$dir/$sub" -B "$windows_cache/build-$package" "${common[@]}" "$@" >/dev/null
  [ "$(type -t "configured_$package")" = function ] && "configured_$package" "$windows_cache/build-$package"
  cmake --build "$windows_cache/build-$package" -j"$jobs" >&2
  cmake --install "$windows_cache/build-$package" >/dev/null
  source_version "$package" >"$prefix/.$package-complete"
  echo "$package built in $(( $(date +%s) - start )) s" >&2
}

# Debian's fixes test XML_DTD == 1, as its autotools build defines it; CMake's
# header defines it empty.
configured_expat() { sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$1/expat_config.h"; }
expat() {
  build expat expat -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF
}
# Deflate alone, as the workbooks need: no other compression, no encryption.
libzip() {
  build libzip . -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
}
# Its own minizip and MD5 (Debian links the system's on Linux; mingw has neither).
libxlsxwriter() {
  build libxlsxwriter . -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
}

mkdir -p "$prefix"
expat
libzip
libxlsxwriter
echo "$prefix"
