#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen of RISOLUZIONE (1024 x 768 if unset), under the window manager
# GESTORE: each data window opens whole inside the screen, frame and all,
# with its first field holding the keyboard, so that what is typed at once,
# then Tab to the button, makes the report and its results with no click and
# no extra key.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
export RISOLUZIONE="${RISOLUZIONE:-1024x768}"
source "$(dirname "$0")/../comune/con_gestore.sh"

entro_lo_schermo() {  # the window $1 with its frame inside the screen
  local x y w h sw sh
  read -r x y w h < <(cornice "$1")
  read -r sw sh < <(xdotool getdisplaygeometry)
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fallito "$2: la finestra con la sua cornice ($x $y $w $h) esce dallo schermo (${sw}x$sh)"
}
apri_e_scrivi() {  # menu steps $1 (for scegli), title $2, then the keys typed at once
  local prima="$(xdotool getactivewindow)" w
  scegli $1
  w="$(finestra "$2")"
  for _ in $(seq 50); do [ "$(xdotool getactivewindow)" = "$w" ] && [ "$w" != "$prima" ] && break; sleep 0.1; done
  attiva_e "$w" "$2 appena aperta"
  entro_lo_schermo "$w" "$2"
  shift 2
  xdotool type --delay 20 "$1"
  shift
  xdotool key "$@"
}

C="$LAVORO/cartella"
mkdir -p "$C"
avvia "$C"
apri_e_scrivi "0 Down" 'Inserimento dati generali' subito Tab Tab Tab Tab space
attendi_file "$C/subito.html" "$(stat -c %s "$(dirname "$0")/../fixture/intestazione.html")"
prima="$(stat -c %s "$C/subito.html")"
apri_e_scrivi 1 'Inserimento dati fondazione' 2 Tab 1 Tab 3 Tab space
for _ in $(seq 100); do [ "$(stat -c %s "$C/subito.html")" -gt "$prima" ] && [ -f "$C/intelaiata.jpg" ] && break; sleep 0.1; done
[ "$(stat -c %s "$C/subito.html")" -gt "$prima" ] || fallito "i risultati non sono stati aggiunti a subito.html"
grep -q 'Distribuzione delle tensioni' "$C/subito.html" || fallito "subito.html non ha i risultati"
esci
echo "su $GESTORE a $RISOLUZIONE le finestre stanno nello schermo e il primo campo ha la tastiera"
