#!/usr/bin/env bash
# Builds the Debian package into build/ (pension-calculator_<version>_<arch>.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
bash scripts/build-web.sh >/dev/null
desktop-file-validate packaging/pension-calculator.desktop packaging/pension-staff.desktop
rm -f build/pension-calculator_*.deb
(cd build && cpack -G DEB >/dev/null)
ls build/pension-calculator_*.deb
