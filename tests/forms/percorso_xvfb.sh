#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole road on a real X server, with real input events: the menus, the
# general data form, the foundation form; then the report and the picture on
# disk are checked byte for byte, and what the viewer was given.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
source "$(dirname "$0")/../comune/xvfb.sh"
CARTELLA="$LAVORO/cartella"
mkdir -p "$CARTELLA"
cd "$CARTELLA"
avvia "$CARTELLA"

conferma_generali relazione
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"
attendi_file relazione.html "$INTESTAZIONE"
cmp relazione.html "$CAMPIONI/intestazione.html" || fallito "intestazione diversa dal campione"

conferma_fondazione 1 1 1
RISULTATI="$(stat -c %s "$CAMPIONI/risultati_esempio.html")"
attendi_file relazione.html "$((INTESTAZIONE + RISULTATI))"
cat "$CAMPIONI/intestazione.html" "$CAMPIONI/risultati_esempio.html" | cmp relazione.html - ||
  fallito "report diverso dal campione"

[ -f intelaiata.jpg ] || fallito "intelaiata.jpg mancante"
[ "$(head -c 3 intelaiata.jpg | od -An -tx1 | tr -d ' ')" = "ffd8ff" ] || fallito "intelaiata.jpg non è un JPEG"
for _ in $(seq 50); do [ -s "$LAVORO/aperti.txt" ] && break; sleep 0.1; done
MOSTRATO="$(head -n1 "$LAVORO/aperti.txt" 2>/dev/null || true)"
[ -n "$MOSTRATO" ] || fallito "il diagramma non è stato mostrato"
cmp "${MOSTRATO#file://}" intelaiata.jpg || fallito "il diagramma mostrato differisce da quello salvato"

esci
echo "percorso completo riuscito"
