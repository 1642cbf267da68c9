#!/usr/bin/env bash
# Builds the calculator and pension-calc for 64-bit Windows and packs them into
# build/windows/pension-calculator-<version>-win64.zip and, the same files, into
# build/windows/pension-calculator-<version>-win64.msi (after installing what is
# missing and, once, building Qt for Windows, QCustomPlot and the other libraries
# into a cache folder: scripts/windows-deps.sh, long the first time).
# With --tests, builds the test programs too (scripts/test-windows.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
with_tests=OFF
[ "${1:-}" = --tests ] && with_tests=ON

# The host's Qt tools (moc, rcc, uic), headers and Qt's Russian texts, and the cross tools.
bash scripts/setup.sh g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 ninja-build \
  googletest zip unzip wixl msitools libz-mingw-w64-dev

deps=$(bash scripts/windows-deps.sh)
dep() { sed -n "s/^$1 //p" <<<"$deps"; }
qt=$(dep qt) qpdf=$(dep qpdf) xlsx=$(dep xlsx) musl_pow=$(dep musl)
# Qt's Russian texts, for the window tests run against that Qt.
mkdir -p "$qt/translations" && cp /usr/share/qt6/translations/qtbase_ru.qm "$qt/translations/"
out=build/windows
build=$out/build
mkdir -p "$out/include"
# The header-only libraries alone, not the host's whole /usr/include.
ln -sfn /usr/include/CLI "$out/include/CLI"
ln -sfn /usr/include/nlohmann "$out/include/nlohmann"

"$qt/bin/qt-cmake" -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
  -DPENSION_HEADER_ONLY_INCLUDE="$repo/$out/include" -DPENSION_QPDF_PREFIX="$qpdf" -DPENSION_BUILD_BENCH=OFF -DPENSION_BUILD_UI=ON \
  -DPENSION_WINDOWS_LIBS="$xlsx" -DPENSION_MUSL_POW="$musl_pow" \
  -DBUILD_TESTING=$with_tests \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/scripts/wine-run.sh;--dlls;$repo/$build/ui" >/dev/null
programs=(pension-calculator pension-staff pension-calc pension-calc-pdf)
# Its messages on standard error: standard output ends with the package names.
cmake --build "$build" -j"$(nproc)" --target "${programs[@]}" >&2
[ "$with_tests" = ON ] && cmake --build "$build" -j"$(nproc)" >&2

# The package: the programs, pension-calc's PDF module, and every DLL they and the Qt
# plugins they need import, found among Qt's and the compiler's own.
version=$(cat "$build/version.txt")
name=pension-calculator-$version-win64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage"
cp "$build/ui/pension-calculator.exe" "$build/cli/pension-calc.exe" "$build/cli/pension-calc-pdf.dll" "$stage/"
cp "$build/cli/pension-staff.exe" "$stage/"
# The offscreen platform lays out pension-calc's PDF without a window.
for plugin in platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll; do
  mkdir -p "$stage/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$stage/$plugin"
done
if [ -d "$qt/plugins/printsupport" ]; then
  mkdir -p "$stage/printsupport" && cp "$qt/plugins/printsupport/"*.dll "$stage/printsupport/"
fi
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
# Qt's paths (translations) relative to the program's folder.
printf '[Paths]\r\nPrefix = .\r\n' >"$stage/qt.conf"

dll_folders=("$qt/bin" "$xlsx/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
             /usr/x86_64-w64-mingw32/lib)
bash scripts/windows-dlls.sh "$stage" "${dll_folders[@]}"
# No symbols: a third of the size.
find "$stage" -name '*.dll' -o -name '*.exe' | xargs x86_64-w64-mingw32-strip --strip-unneeded
# The read-me and the licences (the program's, and those of what the package
# carries) as Notepad reads them everywhere: UTF-8 with its mark, CRLF.
notepad_text() { { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$1"; } >"$stage/$2"; }
notepad_text packaging/windows/README.txt README.txt
notepad_text LICENSE LICENSE.txt
notepad_text THIRD-PARTY-NOTICES.txt THIRD-PARTY-NOTICES.txt
(cd "$out" && zip -qr9 "$name.zip" "$name")

# The MSI: every file of the folder, listed by wixl-heat. wixl takes relative
# sources only, and keeps Cyrillic texts only in a Russian setting (Windows-1251).
rm -f "$out/$name.msi"
cp packaging/windows/pension-calculator.wxs packaging/windows/pension-calculator.ico "$out/"
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) |
  wixl-heat --prefix "" --directory-ref INSTALLDIR --component-group Files --var var.SourceDir --win64 \
  >"$out/files.wxs"
(cd "$out" && WINDOWS_LANGUAGE=ru wixl -a x64 -D SourceDir="$name" -D Version="$version" -D Win64=yes \
  -D Icon=pension-calculator.ico -o "$name.msi" pension-calculator.wxs files.wxs)
echo "$out/$name.msi"
echo "$out/$name.zip"
