#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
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
# console, so its log goes to a file. Everything the program prints goes to a
# file too, printed here once it has ended: processes that wine starts beside
# it (a child's console host) may outlive it, and must not hold CTest's pipe.
log="$(mktemp)"
uscita="$(mktemp)"
trap 'rm -f "$log" "$uscita"' EXIT
argomenti=("$@")
[ "${BOUSSINESQ_QTEST:-}" = 1 ] && argomenti+=(-o "$(winepath -w "$log"),txt")
rc=0
wine "${argomenti[@]}" </dev/null >"$uscita" 2>&1 || rc=$?
# A program that failed without a byte of output or log never reached its
# main(): wine could not start it (seen once in a fresh prefix, with many
# starting together). That one case is tried again, saying so; a test that
# ran is never repeated.
if [ "$rc" -ne 0 ] && [ ! -s "$uscita" ] && [ ! -s "$log" ]; then
  echo "wine: il programma non è partito (codice $rc, nessuna uscita): secondo tentativo"
  rc=0
  wine "${argomenti[@]}" </dev/null >"$uscita" 2>&1 || rc=$?
fi
cat "$uscita" "$log"
exit "$rc"
