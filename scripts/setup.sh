#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (missing packages only),
# and the packages named as arguments.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libqcustomplot-dev libgl-dev qt6-translations-l10n qt6-image-formats-plugins
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  xvfb xauth x11-utils xdotool imagemagick locales libxcb-damage0-dev
  fonts-crosextra-carlito fonts-liberation fonts-wine fonts-dejavu-core
  desktop-file-utils dpkg-dev file fonts-dejavu-extra poppler-utils time
  libzip-dev libexpat1-dev libxlsxwriter-dev python3-openpyxl
  clang libclang-rt-14-dev libqpdf-dev libutfcpp-dev
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The report tests run once under a Russian locale, where printf would write a decimal comma.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
