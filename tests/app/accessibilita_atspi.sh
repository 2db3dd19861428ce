#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader reads it: through the desktop's
# accessibility bus (AT-SPI, a session bus and its own bus launcher, both
# this test's), from outside the program's process, under openbox on Xvfb.
# The main window, each data window with its fields named by caption and
# unit and its button, a message's title and text, and the status bar's line.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
LETTORE="$(dirname "$(realpath "$0")")/lettore_atspi.py"
export GESTORE=openbox
source "$(dirname "$0")/../comune/con_gestore.sh"

# A session bus of the test's own, and the accessibility bus's launcher on
# it (as a desktop session starts it), both ended by their PIDs.
avvia_bus_di_sessione
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$LAVORO/lanciatore.log" 2>&1 &
PID_LANCIATORE=$!
trap 'termina "${PID_P:-}" "${PID_WM:-}" "$PID_LANCIATORE"; ferma_bus_di_sessione; ferma_xvfb; chmod -R u+w "$LAVORO"; rm -rf "$LAVORO"' EXIT
# What a screen reader does as it starts: it tells the desktop that one is listening.
acceso=""
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1 && { acceso=si; break; }
  sleep 0.1
done
[ -n "$acceso" ] || fallito "il bus dell'accessibilità non risponde: $(cat "$LAVORO/lanciatore.log")"

leggi() { "$LETTORE" "$@" || fallito "il lettore di schermo non legge ciò che deve (sopra)"; }

C="$LAVORO/cartella"
mkdir -p "$C"
avvia "$C"
leggi 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ' \
  'frame=~--> CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ' \
  'menu item=Dati Generali                           ' 'menu item=    Fondazioni     ' \
  'menu item=Inserimento Dati' 'menu item=Dati Fondazione' \
  'image=Bulbi delle tensioni sotto una fondazione nastriforme' \
  "label=Cartella di lavoro: $C"

conferma_generali rel
attendi_file "$C/rel.html" "$(stat -c %s "$(dirname "$0")/../fixture/intestazione.html")"
leggi 'Inserimento dati generali' \
  'frame=~Inserimento dati generali' 'panel=Dati Generali' \
  'text=Nome file' 'text=CALCOLISTA' 'text=DITTA' 'text=OGGETTO' 'push button=CONFERMA E STAMPA DATI'
leggi 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ' 'label=Intestazione scritta in rel.html'

conferma_fondazione x 1 1
leggi 'Inserimento dati fondazione' \
  'frame=~Inserimento dati fondazione' 'panel=Dati Fondazione' \
  'text=Base fondazione, m' 'text=Ammorsamento fondazione, m' 'text=Tensione di esercizio, kg/cmq' \
  'push button=CONFERMA E STAMPA RISULTATI'
leggi 'Valore non valido' 'alert=Valore non valido' 'label=~Base fondazione' 'push button=OK'
xdotool windowactivate --sync "$(finestra 'Valore non valido')"
xdotool key Return
esci
echo "il lettore di schermo legge finestre, campi, pulsanti, messaggi e barra di stato"
