#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares, once, what a Windows build needs beside Debian's packages, in DIR:
# Qt 6.4.2 for mingw (DIR/qt6-mingw) and GoogleTest for mingw (DIR/gtest).
# Qt comes from the ready archive in ../shared/toolchains when it is there and
# its checksum matches; otherwise it is built from Debian's source
# (scripts/compila-qt-mingw.sh). Usage: strumenti-windows.sh DIR
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
DEST="$(realpath -m "${1:?uso: strumenti-windows.sh CARTELLA}")"
ARCHIVIO="${BOUSSINESQ_QT_MINGW:-$RADICE/../shared/toolchains/qt6.4.2-mingw64.tar.xz}"
mkdir -p "$DEST"

if [ ! -f "$DEST/qt6-mingw/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  if [ -f "$ARCHIVIO" ] && [ -f "$ARCHIVIO.sha256" ] &&
    [ "$(sha256sum "$ARCHIVIO" | cut -d' ' -f1)" = "$(cut -d' ' -f1 "$ARCHIVIO.sha256")" ]; then
    echo "Qt per mingw dall'archivio $ARCHIVIO"
    tar -C "$DEST" -xJf "$ARCHIVIO"
  else
    echo "Qt per mingw: archivio pronto assente o alterato, lo compilo dai sorgenti Debian"
    bash "$RADICE/scripts/compila-qt-mingw.sh" "$DEST"
  fi
fi

if [ ! -f "$DEST/gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$DEST/gtest-costruzione" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$RADICE/cmake/mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$DEST/gtest" >/dev/null
  cmake --build "$DEST/gtest-costruzione" >/dev/null
  cmake --install "$DEST/gtest-costruzione" >/dev/null
  rm -rf "$DEST/gtest-costruzione"
fi
