#!/usr/bin/env bash
# Builds the page and runs its tests: the WebAssembly engine under node against
# the touchstone, and the page in headless Chromium and Firefox against
# pension-calc (which scripts/build.sh builds first).
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
bash scripts/build-web.sh
cd web
node --test tests/
