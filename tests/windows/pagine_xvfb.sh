#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer and the uninstaller as a user clicks through them under wine:
# every page with its default choice, the finish page's "run" left ticked.
# The program it starts writes in the user's Documents\Boussinesq, never in
# the installation folder; the uninstaller then leaves no folder behind.
# Screenshots of the last pages go to ARTEFATTI. Needs WINEPREFIX and DISPLAY.
# Usage: pagine_xvfb.sh INSTALLER ARTEFATTI
set -euo pipefail
INSTALLER="$(realpath "$1")"
ARTEFATTI="$(realpath -m "$2")"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
mkdir -p "$ARTEFATTI"
LAVORO="$(mktemp -d)"
trap 'termina "${PID_I:-}"; rm -rf "$LAVORO"' EXIT
source "$(dirname "$0")/../comune/guida.sh"
C="$WINEPREFIX/drive_c"

avanti() {  # presses Return on the installer's window titled $1, $2 times
  local w
  w="$(finestra "$1")"
  for _ in $(seq "$2"); do
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    xdotool key Return
    sleep 1.5
  done
}

(cd "$LAVORO" && exec wine "$INSTALLER") >"$LAVORO/installer.log" 2>&1 &
PID_I=$!
# Welcome, licence, install mode, folder, components: then the files, then the finish page.
avanti 'Boussinesq 1.0' 5
for _ in $(seq 60); do
  [ -n "$(find "$C" -name Disinstalla.exe -path '*Boussinesq*' 2>/dev/null)" ] && break
  sleep 0.5
done
sleep 2
import -window root "$ARTEFATTI/installatore-fine.png" 2>/dev/null || true
avanti 'Boussinesq 1.0' 1
wait "$PID_I" || true
INSTALLATO="$(dirname "$(find "$C" -name Disinstalla.exe -path '*Boussinesq*' | head -n1)")"
[ -d "$INSTALLATO" ] || fallito "il programma non è stato installato"

# The program the finish page started.
PRINCIPALE="$(finestra 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ')"
# Started by the installer, not by this test: its process is the one its window, on this test's own display, names.
PID_P="$(xdotool getwindowpid "$PRINCIPALE" 2>/dev/null || true)"
[ -n "$PID_P" ] && tr '\0' ' ' <"/proc/$PID_P/cmdline" 2>/dev/null | grep -q 'boussinesq\.exe' ||
  fallito "la finestra del programma non dice il suo processo (_NET_WM_PID: ${PID_P:-nessuno})"
sleep 1
conferma_generali dallapaginafinale
for _ in $(seq 50); do
  DOCUMENTI="$(find -L "$C/users" -maxdepth 4 -name dallapaginafinale.html -path '*Documents/Boussinesq/*' | head -n1)"
  [ -n "$DOCUMENTI" ] && break
  sleep 0.2
done
[ -n "$DOCUMENTI" ] || fallito "il report non è in Documenti\\Boussinesq: $(find "$C" -name dallapaginafinale.html)"
# The only page there is the user guide the installer put.
[ "$(cd "$INSTALLATO" && find . -name '*.html')" = "./guida/guida.html" ] ||
  fallito "il programma ha scritto nella cartella di installazione: $(cd "$INSTALLATO" && find . -name '*.html')"

# The uninstaller while the program runs: its files cannot be removed, so it
# says so and, cancelled, leaves the installation whole.
PRIMA="$(cd "$INSTALLATO" && find . | sort)"
(cd "$LAVORO" && exec wine "$INSTALLATO/Disinstalla.exe") >"$LAVORO/disinstalla.log" 2>&1 &
PID_I=$!
AVVISO="$(finestra 'Disinstallazione di Boussinesq 1.0')"
import -window root "$ARTEFATTI/disinstallatore-programma-aperto.png" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$AVVISO")"
# A message box, not the confirmation page (about 500 × 390).
[ "$WIDTH" -lt 450 ] && [ "$HEIGHT" -lt 250 ] ||
  fallito "con il programma aperto il disinstallatore non ha avvisato (finestra di ${WIDTH}×${HEIGHT})"
xdotool windowactivate --sync "$AVVISO" 2>/dev/null || xdotool windowfocus --sync "$AVVISO"
xdotool key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name 'Disinstallazione di' >/dev/null 2>&1 || break; sleep 0.2; done
! xdotool search --onlyvisible --name 'Disinstallazione di' >/dev/null 2>&1 || fallito "il disinstallatore annullato è rimasto aperto"
[ "$(cd "$INSTALLATO" && find . | sort)" = "$PRIMA" ] || fallito "il disinstallatore annullato ha tolto dei file"

# The window goes first; the process, with its files, a little later. Once,
# on two processors, it still ran 20 s after the exit entry: while its window
# is there, the entry is chosen again.
for _ in 1 2; do
  xdotool search --onlyvisible --name 'CALCOLO DISTRIBUZIONE' >/dev/null 2>&1 && scegli 0 Up
  for _ in $(seq 100); do kill -0 "$PID_P" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$PID_P" 2>/dev/null || break
done
! kill -0 "$PID_P" 2>/dev/null || fallito "il programma non si è chiuso: $(ps -o pid=,args= -p "$PID_P")"

# The uninstaller: confirm, then the last page says it has uninstalled.
(cd "$LAVORO" && exec wine "$INSTALLATO/Disinstalla.exe") >"$LAVORO/disinstalla.log" 2>&1 &
PID_I=$!
avanti 'Boussinesq 1.0' 1
sleep 3
import -window root "$ARTEFATTI/disinstallatore-fine.png" 2>/dev/null || true
avanti 'Boussinesq 1.0' 1
for _ in $(seq 100); do [ ! -e "$INSTALLATO" ] && break; sleep 0.2; done
[ ! -e "$INSTALLATO" ] || fallito "la disinstallazione ha lasciato: $(find "$INSTALLATO" | tr '\n' ' ')"
[ -f "$DOCUMENTI" ] || fallito "la disinstallazione ha tolto il report dell'utente"
echo "pagine dell'installatore e del disinstallatore riuscite"
