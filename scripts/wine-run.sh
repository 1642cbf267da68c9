#!/usr/bin/env bash
# wine-run.sh [--dlls FOLDER] PROGRAM.exe ARGS...: runs a program of the Windows build under wine
# (CMake's CMAKE_CROSSCOMPILING_EMULATOR for it), in a wine folder of our own, with
# Qt's, the workbook libraries' and the compiler's DLLs on the search path. The
# 64-bit loader itself: the `wine` wrapper wants the 32-bit part.
set -euo pipefail
extra=""
if [ "${1:-}" = --dlls ]; then extra="Z:$2;"; shift 2; fi  # the build's own shared library
source "$(dirname "$0")/windows-cache.sh"
cache=$windows_cache
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompts
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEPATH="${extra}Z:$cache/qt6-mingw64/bin;Z:$cache/xlsx-mingw64/bin;Z:$gcc_dlls;Z:/usr/x86_64-w64-mingw32/lib${WINEPATH:+;$WINEPATH}"
exec /usr/lib/wine/wine64 "$@"
