#!/usr/bin/env bash
# Installs every Debian package Quorvane Analyzer needs to build, test and run.
# Safe to run more than once: when everything is there already it only looks
# (one package query, one locale listing) and needs no root. Installing needs
# root (apt-get).
set -euo pipefail

PACKAGES=(
  g++ cmake git ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qtkeychain-qt6-dev libqt6svg6
  libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libxlsxwriter-dev libfmt-dev
  libxcb1-dev libxcb-xtest0-dev xvfb xauth poppler-utils fonts-liberation fonts-dejavu-core
  locales
)

# One query for all of them; a package dpkg has never heard of is missing
# (dpkg-query then ends with status 1, which is no error here).
declare -A installed=()
while read -r name; do
  installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
         awk '$(NF-1) == "ok" && $NF == "installed" { print $1 }' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

# The number-text tests also run under a German locale.
has_german_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }
need_locale=0
has_german_locale || need_locale=1

if [ "${#missing[@]}" -eq 0 ] && [ "$need_locale" -eq 0 ]; then
  echo "setup.sh: all packages are installed."
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "setup.sh: missing packages: ${missing[*]}" >&2
  else
    echo "setup.sh: the locale de_DE.UTF-8 is missing" >&2
  fi
  echo "setup.sh: please run as root (for example: sudo scripts/setup.sh); apt-get needs it." >&2
  exit 1
fi

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! has_german_locale && [ -f /etc/locale.gen ]; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
echo "setup.sh: all packages are installed."
