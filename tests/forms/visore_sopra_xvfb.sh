#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real image viewer (feh) that opens over a failure's message: the picture
# is shown, then its save fails ("intelaiata.jpg" read-only) and "Calcolo
# interrotto" comes up, and the viewer's window maps over it a moment later.
# Once the hand-off has answered, the message is back on top with the
# keyboard, and Return closes it. Under the window manager GESTORE.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
source "$(dirname "$0")/../comune/con_gestore.sh"

# The opener starts the viewer and waits for it, as xdg-open does on a
# desktop it does not know; the viewer is as large as the screen allows.
cat >"$LAVORO/bin/xdg-open" <<APRI
#!/bin/sh
printf '%s\n' "\$1" >>"$LAVORO/aperti.txt"
echo \$\$ >>"$LAVORO/visori.pid"  # exec keeps it: the viewer's own, for this test to end
exec feh --title visore-feh -g 1500x950+20+20 "\$1"
APRI
chmod +x "$LAVORO/bin/xdg-open"

A="$LAVORO/a"
mkdir -p "$A"
avvia "$A"
conferma_generali relazione
attendi_file "$A/relazione.html" "$(stat -c %s "$(dirname "$0")/../fixture/intestazione.html")"
echo vecchia >"$A/intelaiata.jpg"
chmod 444 "$A/intelaiata.jpg"
conferma_fondazione 1 1 1
AVVISO="$(finestra 'Calcolo interrotto')"
FONDAZIONE="$(finestra 'Inserimento dati fondazione')"
VISORE="$(finestra 'visore-feh')"
sleep 0.3
# The viewer is up, over the program's windows, before the hand-off answers.
[ "$(posizione "$VISORE")" -gt "$(posizione "$PRINCIPALE")" ] || fallito "il visualizzatore non è sopra il programma"
# The opener still runs at 3 s: the hand-off has found its application.
sleep 3.5
sopra "$AVVISO" "$VISORE" "il messaggio dopo la risposta del visualizzatore"
sopra "$FONDAZIONE" "$VISORE" "la finestra del messaggio dopo la risposta del visualizzatore"
attiva_e "$AVVISO" "il messaggio dopo la risposta del visualizzatore"
xdotool key Return
chiusa "$AVVISO" 'Calcolo interrotto'
# Only the viewers this test's opener started, by their process numbers.
while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$LAVORO/visori.pid"
esci
echo "su $GESTORE il messaggio torna sopra il visualizzatore che lo aveva coperto"
