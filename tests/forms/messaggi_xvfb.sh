#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the user meets when things go wrong, on a real X server: a read-only
# report, a read-only "intelaiata.jpg", a working folder that has gone, no
# image viewer, no font. Each gets its message window, and nothing on disk is
# left half-written or changed.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
TESTS="$(cd "$(dirname "$0")/.." && pwd)"
source "$TESTS/comune/xvfb.sh"

messaggio() {  # waits for the message window titled $1 and closes it
  local w
  w="$(finestra "$1")"
  xdotool windowfocus --sync "$w"
  xdotool key Return
  sleep 0.3
}

uguale() { [ "$(cat "$1")" = "$2" ] || fallito "«$1» è cambiato"; }

# --- read-only files, then a working folder that has been removed
A="$LAVORO/a"
mkdir -p "$A"
echo vecchio >"$A/relazione.html"
chmod 444 "$A/relazione.html"
avvia "$A"
conferma_generali relazione
messaggio "File di stampa non aggiornato"
uguale "$A/relazione.html" vecchio

conferma_generali nuovo
attendi_file "$A/nuovo.html" "$(stat -c %s "$TESTS/fixture/intestazione.html")"
INTESTAZIONE="$(cat "$A/nuovo.html" | md5sum)"
echo vecchia >"$A/intelaiata.jpg"
chmod 444 "$A/intelaiata.jpg"
conferma_fondazione 1 1 1
messaggio "Calcolo interrotto"
uguale "$A/intelaiata.jpg" vecchia
[ "$(md5sum <"$A/nuovo.html")" = "$INTESTAZIONE" ] || fallito "il report è cambiato"
[ -s "$LAVORO/aperti.txt" ] || fallito "il diagramma non è stato mostrato prima del salvataggio"
[ "$(ls -A "$A" | tr '\n' ' ')" = "intelaiata.jpg nuovo.html relazione.html " ] || fallito "file temporanei rimasti: $(ls -A "$A")"

chmod -R u+w "$A"
rm -rf "$A"
conferma_generali altro
messaggio "File di stampa non creato"
[ ! -e "$A" ] || fallito "la cartella è ricomparsa"
esci

# --- no image viewer: the picture is saved anyway and the run goes on
B="$LAVORO/b"
mkdir -p "$B"
avvia "$B" senza-visore
conferma_generali rel
attendi_file "$B/rel.html" "$(stat -c %s "$TESTS/fixture/intestazione.html")"
conferma_fondazione 1 1 1
messaggio "Diagramma non mostrato"
[ -s "$B/intelaiata.jpg" ] || fallito "intelaiata.jpg non salvato"
ATTESO=$(($(stat -c %s "$TESTS/fixture/intestazione.html") + $(stat -c %s "$TESTS/fixture/risultati_esempio.html")))
attendi_file "$B/rel.html" "$ATTESO"
esci

# --- no font at all: nothing is drawn, shown, saved or appended
C="$LAVORO/c"
mkdir -p "$C"
cat >"$LAVORO/vuoto.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>CACHE</cachedir></fontconfig>
CONF
sed -i "s|CACHE|$LAVORO/fc-cache|" "$LAVORO/vuoto.conf"
rm -f "$LAVORO/aperti.txt"
export FONTCONFIG_FILE="$LAVORO/vuoto.conf"
avvia "$C"
conferma_generali rel
attendi_file "$C/rel.html" "$(stat -c %s "$TESTS/fixture/intestazione.html")"
conferma_fondazione 1 1 1
messaggio "Calcolo interrotto"
[ ! -e "$C/intelaiata.jpg" ] || fallito "intelaiata.jpg salvato senza carattere"
[ ! -e "$LAVORO/aperti.txt" ] || fallito "diagramma mostrato senza carattere"
attendi_file "$C/rel.html" "$(stat -c %s "$TESTS/fixture/intestazione.html")"
esci
echo "messaggi di errore verificati"
