#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, only when missing.
set -euo pipefail

PACCHETTI=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  fonts-liberation2
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool
  clang libclang-rt-14-dev clang-format clang-tidy
  locales
)

mancanti=()
for p in "${PACCHETTI[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    mancanti+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

if [ "${#mancanti[@]}" -gt 0 ]; then
  echo "Installo: ${mancanti[*]}"
  "${SUDO[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y --no-install-recommends "${mancanti[@]}"
fi

# Number-text tests also run under the Italian locale our users have.
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  "${SUDO[@]}" sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  "${SUDO[@]}" locale-gen
fi
