#!/usr/bin/env bash
# Builds the calculator as one self-contained page, build/web/pension-calculator.html
# (after installing what is missing: Debian's emscripten and node, the page's npm
# packages from web/package-lock.json).
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v em++ >/dev/null || missing+=(emscripten)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v cmake >/dev/null || missing+=(cmake)
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The lockfile pins every package; install again only when it changed.
if ! cmp -s web/package-lock.json web/node_modules/.installed-lock.json; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error &&
    cp package-lock.json node_modules/.installed-lock.json)
fi

# Debian's emscripten runs its own scripts on the system's node, which does not
# look in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs
# emcmake tells its command line on stderr: shown only when configuring fails.
if ! configured=$(emcmake cmake -S web -B build/web/module 2>&1); then
  echo "$configured" >&2
  exit 1
fi
cmake --build build/web/module -j"$(nproc)"
# The page's script against the module's interface (web/pension_module.d.ts).
(cd web && node_modules/.bin/tsc -p .)
node web/build.mjs build/web/module/pension_page.js build/web/pension-calculator.html
