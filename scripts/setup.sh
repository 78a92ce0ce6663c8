#!/usr/bin/env bash
# Installs every Debian package Quorvane Analyzer needs to build, test and run.
# Safe to run more than once. Needs root (apt-get).
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "setup.sh: please run as root (for example: sudo scripts/setup.sh); apt-get needs it." >&2
  exit 1
fi

PACKAGES=(
  g++ cmake git ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qtkeychain-qt6-dev libqt6svg6
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libxlsxwriter-dev libfmt-dev
  xvfb xauth poppler-utils fonts-liberation fonts-dejavu-core
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The number-text tests also run under a German locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  fi
fi
echo "setup.sh: all packages are installed."
