#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator CTest puts in front of every
# test of a Windows build. Qt's and the mingw runtime's DLLs are found through
# WINEPATH; the prefix and the display come from scripts/windows.sh.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:?WINEPREFIX non impostato: eseguire da scripts/windows.sh}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPATH="${BOUSSINESQ_WINEPATH:?BOUSSINESQ_WINEPATH non impostato}"
# wine keeps a Unix QT_* variable from Windows programs (it would be Linux
# Qt's); it hands WINEQT_* on as QT_*.
while IFS='=' read -r nome _; do
  case "$nome" in QT_*) export "WINE$nome=${!nome}" ;; esac
done < <(env)

# Qt Test writes its log through the debugger channel when wine gives it no
# console, so the log goes to a file and is printed here for CTest.
if [ "${BOUSSINESQ_QTEST:-}" = 1 ]; then
  log="$(mktemp)"
  trap 'rm -f "$log"' EXIT
  rc=0
  wine "$@" -o "$(winepath -w "$log"),txt" || rc=$?
  cat "$log"
  exit "$rc"
fi
exec wine "$@"
