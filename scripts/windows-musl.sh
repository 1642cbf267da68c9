#!/usr/bin/env bash
# Fetches musl's pow for the Windows build from Debian's own sources, once, into a
# cache folder outside the source tree: pow.c, exp_data.c, pow_data.c and their
# headers, as musl has them (engine/musl_pow/ holds what stands in for musl's
# internal headers). Leaves its Debian version in .musl-complete. Prints the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-source.sh
prefix=$windows_cache/musl-pow
if [ -f "$prefix/.musl-complete" ]; then echo "$prefix"; exit 0; fi
musl=$(source_dir musl)
mkdir -p "$prefix"
for file in pow.c pow_data.c pow_data.h exp_data.c exp_data.h; do
  cp "$musl/src/math/$file" "$prefix/"
done
source_version musl >"$prefix/.musl-complete"
echo "$prefix"
