#!/usr/bin/env bash
# Builds every Windows dependency once from Debian's own sources into the cache
# (windows-cache.sh), each by its own script: Qt and QCustomPlot, libqpdf, the
# workbook libraries and musl's pow. Prints a line "NAME PREFIX" for each: qt,
# qpdf, xlsx, musl.
set -euo pipefail
cd "$(dirname "$0")/.."
for dep in qt qpdf xlsx musl; do
  prefix=$(bash "scripts/windows-$dep.sh" | tail -n 1)
  echo "$dep $prefix"
done
