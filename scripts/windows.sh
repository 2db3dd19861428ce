#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, made and checked on Linux: cross-compiles the program and
# its tests with mingw-w64 against Qt 6.4.2 for mingw, runs every test under
# wine, makes the installer and the portable ZIP (build-windows/), then
# installs the program from the installer under wine and drives it end to end.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" windows
STRUMENTI="$RADICE/build-windows-strumenti"
bash "$RADICE/scripts/strumenti-windows.sh" "$STRUMENTI"

B="$RADICE/build-windows"
cmake -S "$RADICE" -B "$B" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$RADICE/cmake/mingw64.cmake" \
  -DCMAKE_PREFIX_PATH="$STRUMENTI/qt6-mingw;$STRUMENTI/gtest" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/bin/bash;$RADICE/tests/windows/wine.sh" \
  -DBOUSSINESQ_BENCH=OFF
cmake --build "$B" -j"$(nproc)"

source "$RADICE/tests/windows/ambiente_wine.sh"
percorsi=("$STRUMENTI/qt6-mingw/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  percorsi+=("$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")")
done
BOUSSINESQ_WINEPATH="$(for p in "${percorsi[@]}"; do winepath -w "$p"; done | paste -sd';')"
export BOUSSINESQ_WINEPATH
export QT_PLUGIN_PATH="$(winepath -w "$STRUMENTI/qt6-mingw/plugins")"
echo "== test sotto wine"
ctest --test-dir "$B" --output-on-failure -j"$(nproc)"
echo "== manifesto delle applicazioni, e un percorso oltre 260 caratteri"
WINEPATH="$BOUSSINESQ_WINEPATH" bash "$RADICE/tests/windows/manifesto.sh" "$B"
unset BOUSSINESQ_WINEPATH QT_PLUGIN_PATH

echo "== pacchetti"
(cd "$B" && cpack)
ls -l "$B"/boussinesq-*-win64.exe "$B"/boussinesq-*-win64.zip

echo "== programma installato, sotto wine"
bash "$RADICE/tests/windows/installato_xvfb.sh" "$(ls "$B"/boussinesq-*-win64.exe)" "$RADICE/tests/fixture" \
  "$B/artefatti"
echo "== fine della sessione con i calcoli in coda, sotto wine"
bash "$RADICE/tests/windows/fine_sessione_xvfb.sh" "$(ls "$B"/boussinesq-*-win64.exe)" "$RADICE/tests/fixture"
echo "== installatore e disinstallatore pagina per pagina, sotto wine"
bash "$RADICE/tests/windows/pagine_xvfb.sh" "$(ls "$B"/boussinesq-*-win64.exe)" "$B/artefatti"
echo "== dimensioni"
du -b "$B"/boussinesq-*-win64.exe "$B"/boussinesq-*-win64.zip
du -sb "$B/_CPack_Packages/win64/ZIP/boussinesq-1.0-win64" 2>/dev/null || true
