#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt 6.4.2 for 64-bit Windows from Debian 12's own qt6-base source with
# mingw-w64 (posix threads), into DIR/qt6-mingw: qtbase only (Core, Gui,
# Widgets, Test, OpenGL; platform plugins windows, offscreen, minimal; image
# formats jpeg, gif, ico; the windowsvista style). The host tools (moc, rcc,
# uic) are Debian's qt6-base-dev-tools of the same version, so the result is
# used with QT_HOST_PATH=/usr. About 15 minutes on 12 cores, 1.5 hours on 2.
# Usage: compila-qt-mingw.sh DIR   (run as root, or with sudo available)
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
DEST="$(realpath -m "${1:?uso: compila-qt-mingw.sh CARTELLA}")"
VERSIONE=6.4.2+dfsg-10
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

bash "$RADICE/scripts/dipendenze.sh" windows
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends dpkg-dev
# apt-get source needs a deb-src entry for Debian's own archive.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    "${SUDO[@]}" tee /etc/apt/sources.list.d/debian-sorgenti.sources >/dev/null
  "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 update
fi

LAVORO="$(mktemp -d)"
trap 'rm -rf "$LAVORO"' EXIT
cd "$LAVORO"
apt-get -o DPkg::Lock::Timeout=600 source --download-only "qt6-base=$VERSIONE"
tar xf qt6-base_*.orig.tar.xz
SORGENTE="$(find . -maxdepth 1 -type d -name 'qtbase-everywhere-src-*' | head -n1)"

# Debian's source has no src/3rdparty/wintab: no tablet events. Qt 6.4.2's
# Windows platform plugin does not build without OpenGL. The third-party
# libraries are Qt's own copies, so the DLLs need nothing else.
cmake -S "$SORGENTE" -B costruzione -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$RADICE/cmake/mingw64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$DEST/qt6-mingw" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON -DFEATURE_opengl_desktop=ON \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DINPUT_libjpeg=qt -DINPUT_libpng=qt -DINPUT_freetype=qt -DINPUT_harfbuzz=qt -DINPUT_pcre=qt \
  -DINPUT_doubleconversion=qt >configura.log
cmake --build costruzione --parallel "$(nproc)" >compila.log
rm -rf "$DEST/qt6-mingw"
cmake --install costruzione >/dev/null
rm -rf "$DEST/qt6-mingw/doc"
find "$DEST/qt6-mingw" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
echo "$DEST/qt6-mingw"
