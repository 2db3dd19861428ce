#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A record beside a report that is not that report's own (the form of an
# earlier version, one that would cut the report inside a section): the
# program starts, says once, over its window, which files and what to do, and
# leaves both as they were; the record of another file's form is not looked at.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
source "$(dirname "$0")/../comune/xvfb.sh"
CARTELLA="$LAVORO/relazioni"
mkdir -p "$CARTELLA"
cat "$CAMPIONI/intestazione.html" "$CAMPIONI/risultati_esempio.html" "$CAMPIONI/risultati_esempio.html" >"$CARTELLA/rep.html"
printf 'boussinesq aggiunta 1\nprima 47126\n' >"$CARTELLA/rep.html.aggiunta"
echo appunti >"$CARTELLA/Relazione.aggiunta"
prima="$(sha256sum "$CARTELLA/rep.html" "$CARTELLA/rep.html.aggiunta" "$CARTELLA/Relazione.aggiunta")"
avvia "$CARTELLA"
MESSAGGIO="$(finestra 'Scrittura interrotta da controllare')"
xdotool windowfocus --sync "$MESSAGGIO"
xdotool key Return
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name 'Scrittura interrotta da controllare' 2>/dev/null)" ] ||
  fallito "il messaggio non si è chiuso"
[ "$(sha256sum "$CARTELLA/rep.html" "$CARTELLA/rep.html.aggiunta" "$CARTELLA/Relazione.aggiunta")" = "$prima" ] ||
  fallito "un file è cambiato"
esci
echo "registro estraneo lasciato e detto all'avvio"
