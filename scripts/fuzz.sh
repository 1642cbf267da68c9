#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: builds the readers' fuzz targets with clang into
# build-fuzz/ and runs each (or those named) in turn for SECONDS (default 180)
# under AddressSanitizer and UndefinedBehaviorSanitizer, from its seeds in
# fuzz/corpus/ and what earlier runs here added to them (build-fuzz/corpus/).
# Prints, per target, the executions per second, the coverage reached, the peak
# memory and what it found; exits 1 when a target found something.
# An input that broke a target is left in build-fuzz/found/: once fixed, it
# goes into fuzz/corpus/TARGET/, which the tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-180}
bash scripts/setup.sh
cmake -S . -B build-fuzz -DPENSION_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz >/dev/null

# Memory: a process of the fuzzer, ASan's own included, within 1 GB, and no
# single allocation above 64 MB (a staff list is read a line of 64 KB at a time).
limits=(-rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10)
found_any=0
printf '%-22s %10s %8s %8s %8s  %s\n' target exec/s cov ft 'rss MB' found
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || targets=($(ls fuzz/corpus))
for name in "${targets[@]}"; do
  source=fuzz/corpus/$name/
  [ -d "$source" ] || { echo "no fuzz target $name (fuzz/corpus/$name/)" >&2; exit 2; }
  work=build-fuzz/corpus/$name found=build-fuzz/found/$name
  rm -rf "$found"
  mkdir -p "$work" "$found"
  log=build-fuzz/$name.log
  options=()
  [ -f "fuzz/$name.options" ] && read -r -a options < "fuzz/$name.options"
  status=0
  build-fuzz/fuzz/fuzz_"$name" "${limits[@]}" "${options[@]}" -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$found/" "$work" "$source" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  report=nothing
  if [ "$status" != 0 ] || [ -n "$(ls -A "$found")" ]; then
    found_any=1
    report="$(grep -m 1 -E '^==[0-9]+==ERROR|^SUMMARY|property broken|runtime error' "$log" || echo "exit $status") (log: $log, inputs: $found/)"
  fi
  printf '%-22s %10s %8s %8s %8s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${rss:-?}" "$report"
done
exit "$found_any"
