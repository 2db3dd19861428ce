#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The user guide shows the real program: each of its pictures is taken here,
# from the program on Xvfb, and held against the guide's own. They may differ
# only as much as two machines' font rendering makes them (a glyph's edge
# shaded otherwise; a word changed is not), the size exactly the same; every
# picture the guide names is one of them. With BOUSSINESQ_AGGIORNA_GUIDA=1 the pictures taken replace
# the guide's: how they are made.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
GUIDA="$(realpath "$2")"
source "$(dirname "$0")/../comune/xvfb.sh"
CARTELLA="$LAVORO/Boussinesq"
PRESE="$LAVORO/schermate"
mkdir -p "$CARTELLA" "$PRESE"
prendi() {  # window $1 into $PRESE/$2.png
  sleep 0.6
  import -window "$1" "$PRESE/$2.png"
}
avvia "$CARTELLA"
xdotool windowmove --sync "$PRINCIPALE" 0 0
prendi "$PRINCIPALE" principale

scegli 0 Down
G="$(finestra 'Inserimento dati generali')"
prepara "$G" 0 420
xdotool type --delay 10 relazione
prendi "$G" dati_generali
xdotool key Tab Tab Tab Tab space
attendi_file "$CARTELLA/relazione.html" "$(stat -c %s "$(dirname "$0")/../fixture/intestazione.html")"

scegli 1
F="$(finestra 'Inserimento dati fondazione')"
prepara "$F" 250 560
for v in 1.5 0.8 2; do
  xdotool key ctrl+a
  xdotool type "$v"
  xdotool key Tab
done
xdotool key shift+Tab
prendi "$F" dati_fondazione
# The run's own picture of that case, as the report holds it.
xdotool key Tab space
for _ in $(seq 100); do [ -s "$CARTELLA/intelaiata.jpg" ] && break; sleep 0.1; done
sleep 0.5
convert "$CARTELLA/intelaiata.jpg" "$PRESE/diagramma.png" || fallito "intelaiata.jpg non scritto"
esci

if [ "${BOUSSINESQ_AGGIORNA_GUIDA:-}" = 1 ]; then
  cp "$PRESE"/*.png "$GUIDA/schermate/"
  echo "schermate della guida aggiornate in $GUIDA/schermate"
  exit 0
fi
nominate="$(grep -o 'src="schermate/[^"]*"' "$GUIDA/guida.html" | sed 's/src="schermate\///; s/"$//' | sort)"
prese="$(cd "$PRESE" && ls *.png | sort)"
[ "$nominate" = "$prese" ] || fallito "la guida nomina «$(echo $nominate)», il test ne prende «$(echo $prese)»"
for f in $prese; do
  [ -f "$GUIDA/schermate/$f" ] || fallito "manca schermate/$f nella guida"
  dim_guida="$(identify -format '%wx%h' "$GUIDA/schermate/$f")"
  dim_presa="$(identify -format '%wx%h' "$PRESE/$f")"
  [ "$dim_guida" = "$dim_presa" ] || fallito "$f: la finestra è $dim_presa, nella guida $dim_guida"
  larghezza="${dim_presa%x*}" altezza="${dim_presa#*x}"
  # The main window's last line names the working folder, the test's own scratch one: left out.
  [ "$f" = principale.png ] && altezza=$((altezza - 24))
  for d in guida presa; do
    sorgente="$GUIDA/schermate/$f"
    [ "$d" = presa ] && sorgente="$PRESE/$f"
    convert "$sorgente" -crop "${larghezza}x${altezza}+0+0" +repage "$LAVORO/$d.png"
  done
  # Antialiasing may shade a glyph's edge otherwise (the fuzz); a word changed is some hundred pixels.
  diversi="$(compare -metric AE -fuzz 25% "$LAVORO/guida.png" "$LAVORO/presa.png" null: 2>&1 || true)"
  totale=$((larghezza * altezza))
  [ "$(( ${diversi%.*} * 10000 ))" -le "$totale" ] ||
    fallito "$f: $diversi pixel su $totale diversi da quelli della guida (oltre uno su diecimila)"
  echo "$f: $dim_presa, $diversi pixel diversi su $totale"
done
echo "le schermate della guida sono quelle del programma"
