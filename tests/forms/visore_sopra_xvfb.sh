#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real image viewer (feh) that opens over a failure's message: the picture
# is shown, then its save fails ("intelaiata.jpg" read-only) and "Calcolo
# interrotto" comes up, and the viewer's window maps over it a moment later.
# Within half a second the message is back in front with the keyboard, and
# still is once the hand-off has answered; Return closes it. Under the
# window manager GESTORE.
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
apparso=$(date +%s%N)
# Within half a second of the viewer's window, the message is back in front
# of it with the keyboard, long before the hand-off answers.
davanti=""
while [ $(($(date +%s%N) - apparso)) -lt 2000000000 ]; do
  if [ "$(xdotool getactivewindow 2>/dev/null)" = "$AVVISO" ] && [ "$(posizione "$AVVISO")" -gt "$(posizione "$VISORE")" ]; then
    davanti=$((($(date +%s%N) - apparso) / 1000000))
    break
  fi
  sleep 0.02
done
[ -n "$davanti" ] || fallito "il messaggio non è tornato davanti al visualizzatore entro 2 s"
echo "messaggio davanti al visualizzatore dopo $davanti ms"
[ "$davanti" -le 500 ] || fallito "il messaggio è tornato davanti al visualizzatore dopo $davanti ms, oltre mezzo secondo"
sopra "$FONDAZIONE" "$VISORE" "la finestra del messaggio davanti al visualizzatore"
# The viewer did open over the program's main window.
[ "$(posizione "$VISORE")" -gt "$(posizione "$PRINCIPALE")" ] || fallito "il visualizzatore non è sopra il programma"
# The opener still runs at 3 s: the hand-off has found its application, and answers.
sleep 3.5
sopra "$AVVISO" "$VISORE" "il messaggio dopo la risposta del visualizzatore"
sopra "$FONDAZIONE" "$VISORE" "la finestra del messaggio dopo la risposta del visualizzatore"
attiva_e "$AVVISO" "il messaggio dopo la risposta del visualizzatore"
xdotool key Return
chiusa "$AVVISO" 'Calcolo interrotto'
# Only the viewers this test's opener started, by their process numbers, each
# still the viewer it was (its command line names this test's title).
while read -r pid; do
  if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q 'feh --title visore-feh'; then kill "$pid"; fi
done <"$LAVORO/visori.pid"
esci
echo "su $GESTORE il messaggio torna sopra il visualizzatore che lo aveva coperto"
