#!/usr/bin/env bash
# Installs what is missing, builds and starts the calculator window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/ui/pension-calculator
