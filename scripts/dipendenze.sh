#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs, only when missing, what one use of the project needs on Debian 12:
#   esegui     building and running the program (compiler, CMake, Qt, libjpeg-turbo, fonts)
#   prove      the above, plus what the tests need (GoogleTest, Google Benchmark,
#              Xvfb, xdotool, three window managers (openbox, xfwm4, fluxbox), an image
#              viewer (feh), xclip, the Italian locale, pandas and LibreOffice Calc
#              to read the companion's CSV as its users do, the accessibility bus
#              and its Python client to read the windows as a screen reader does)
#   misure     what the tests need, plus Pillow for the script peer of the speed figures
#   verifiche  the above for tests, plus clang and its sanitizer runtime, clang-format, clang-tidy
#   windows    the above for tests, plus the Windows cross toolchain, wine and NSIS
#   debian     only what building the Debian package needs: its Build-Depends, debhelper, lintian
#   pacchetto  the above for tests, plus what checks the installed Debian package
set -euo pipefail
USO="${1:-esegui}"

ESEGUI=(cmake g++ make pkg-config qt6-base-dev libgl-dev libfontconfig-dev libjpeg62-turbo-dev fonts-liberation2)
PROVE=(libgtest-dev libbenchmark-dev man-db imagemagick xvfb xauth xdotool x11-utils xclip openbox xfwm4 fluxbox dbus-daemon feh locales python3-pandas libreoffice-calc-nogui at-spi2-core python3-pyatspi)
MISURE=(python3-pil libxcb-xtest0-dev libxcb-damage0-dev)
VERIFICHE=(clang libclang-rt-14-dev clang-format clang-tidy)
WINDOWS=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools googletest
  xz-utils wine wine64 nsis openbox imagemagick)
# debian/control's Build-Depends, and what builds and checks a package from them.
DEBIAN=(build-essential debhelper fakeroot dpkg-dev lintian cmake pkgconf qt6-base-dev libgl-dev libfontconfig-dev
  libjpeg62-turbo-dev)
PACCHETTO=(dpkg-dev lintian desktop-file-utils appstream)

case "$USO" in
  esegui) PACCHETTI=("${ESEGUI[@]}") ;;
  prove) PACCHETTI=("${ESEGUI[@]}" "${PROVE[@]}") ;;
  misure) PACCHETTI=("${ESEGUI[@]}" "${PROVE[@]}" "${MISURE[@]}") ;;
  verifiche) PACCHETTI=("${ESEGUI[@]}" "${PROVE[@]}" "${VERIFICHE[@]}") ;;
  windows) PACCHETTI=("${ESEGUI[@]}" "${PROVE[@]}" "${WINDOWS[@]}") ;;
  debian) PACCHETTI=("${DEBIAN[@]}") ;;
  pacchetto) PACCHETTI=("${ESEGUI[@]}" "${PROVE[@]}" "${PACCHETTO[@]}") ;;
  *) echo "uso: dipendenze.sh esegui|prove|misure|verifiche|windows|debian|pacchetto" >&2; exit 2 ;;
esac

mancanti=()
for p in "${PACCHETTI[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    mancanti+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

if [ "${#mancanti[@]}" -gt 0 ]; then
  echo "Installo: ${mancanti[*]}"
  # Another apt-get (an unattended upgrade, a second checkout's script) holds the lock for a while: wait for it.
  "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
    "${mancanti[@]}"
fi

# Number-text tests also run under the Italian locale our users have.
if [ "$USO" != esegui ] && [ "$USO" != debian ] && ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$'; then
  "${SUDO[@]}" sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen || echo 'it_IT.UTF-8 UTF-8' | "${SUDO[@]}" tee -a /etc/locale.gen >/dev/null
  "${SUDO[@]}" locale-gen
fi
