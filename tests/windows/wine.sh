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
if [ "${BOUSSINESQ_QTEST:-}" = 1 ]; then
  registro="$(winepath -w "$log" 2>&1)" && [[ "$registro" == [A-Za-z]:\\* ]] ||
    { echo "wine: winepath non ha tradotto «$log»: «$registro»"; exit 1; }
  argomenti+=(-o "$registro,txt")
fi
# CTest's timeout ends a test without a word: BOUSSINESQ_LIMITE_WINE seconds
# (a little less) after it starts, this script prints what the program has
# written so far, ends it by its PID and says so.
fine=$((SECONDS + ${BOUSSINESQ_LIMITE_WINE:-0}))
esegui() {
  rc=0
  wine "${argomenti[@]}" </dev/null >"$uscita" 2>&1 &
  local pid=$!
  while [ "${BOUSSINESQ_LIMITE_WINE:-0}" -gt 0 ] && kill -0 "$pid" 2>/dev/null; do
    if [ "$SECONDS" -ge "$fine" ]; then
      echo "wine: il programma non ha finito entro ${BOUSSINESQ_LIMITE_WINE} s; ecco che cosa ha scritto fin qui:"
      cat "$uscita" "$log"
      kill "$pid" 2>/dev/null && sleep 2
      kill -KILL "$pid" 2>/dev/null && echo "wine: terminato a forza (pid $pid)"
      exit 124
    fi
    sleep 0.2
  done
  wait "$pid" || rc=$?
}
esegui
# A program that failed without a byte of output or log never reached its
# main(): wine could not start it (seen once in a fresh prefix, with many
# starting together). That one case is tried again, saying so; a test that
# ran is never repeated.
if [ "$rc" -ne 0 ] && [ ! -s "$uscita" ] && [ ! -s "$log" ]; then
  echo "wine: il programma non è partito (codice $rc, nessuna uscita): secondo tentativo"
  esegui
fi
cat "$uscita" "$log"
exit "$rc"
