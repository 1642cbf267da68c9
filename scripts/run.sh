#!/usr/bin/env bash
# Installs, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec build/cli/pension-calc "$@"
