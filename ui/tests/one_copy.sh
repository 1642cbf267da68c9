#!/bin/sh
# Fails when the program or its window module defines anything that the shared
# library defines (a function or a global of the engine, the documents or the
# windows): each would be a second, separate copy. Weak definitions (inline
# functions, templates) are merged by the loader and do not count.
# Usage: one_copy.sh LIBRARY BINARY...
set -eu
command -v nm >/dev/null || exit 77
lib=$1; shift
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
nm -D --defined-only "$lib" | awk '$2 ~ /^[TDBR]$/ {print $3}' | sort -u >"$tmp/lib"
status=0
for binary; do
  nm --defined-only "$binary" | awk '$2 !~ /^[VvWwU]$/ && $3 !~ /^(_edata|_end|__bss_start|_init|_fini)$/ {print $3}' |
    sort -u >"$tmp/bin"
  if comm -12 "$tmp/lib" "$tmp/bin" | c++filt | sed "s|^|$binary: also defines |" | grep .; then
    status=1
  fi
done
exit $status
