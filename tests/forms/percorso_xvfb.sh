#!/usr/bin/env bash
# The whole road on a real X server, with real input events: the menus, the
# general data form, the foundation form; then the report and the picture on
# disk are checked byte for byte. The desktop's opener is replaced on PATH by a
# script that records what it was asked to open.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
source "$(dirname "$0")/../comune/xvfb.sh"

fallito() {
  echo "FALLITO: $*" >&2
  [ -f "$LAVORO/programma.log" ] && cat "$LAVORO/programma.log" >&2
  exit 1
}

mkdir -p "$LAVORO/bin" "$LAVORO/cartella"
cat >"$LAVORO/bin/xdg-open" <<APRI
#!/bin/sh
printf '%s\n' "\$1" >>"$LAVORO/aperti.txt"
APRI
chmod +x "$LAVORO/bin/xdg-open"

cd "$LAVORO/cartella"
PATH="$LAVORO/bin:$PATH" "$PROGRAMMA" >"$LAVORO/programma.log" 2>&1 &
PID_P=$!

finestra() {  # waits for a visible window whose title holds $1
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fallito "nessuna finestra «$1»"
}

attendi_file() {  # waits until file $1 has $2 bytes
  for _ in $(seq 100); do
    [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  fallito "«$1» non ha $2 byte"
}

# Opens the first cascade of the main window, moves $1 cascades right, then
# presses the keys that follow and Return.
scegli() {
  xdotool windowfocus --sync "$PRINCIPALE"
  xdotool mousemove --window "$PRINCIPALE" 30 10 click 1
  sleep 0.4
  for _ in $(seq "$1"); do xdotool key Right; sleep 0.2; done
  shift
  xdotool key "$@" Return
}

# Moves a new window out of the main window's way and gives it the keyboard.
prepara() {
  xdotool windowmove --sync "$1" "$2" "$3"
  xdotool mousemove --window "$1" 600 380
  xdotool windowfocus --sync "$1"
  sleep 0.3
}

PRINCIPALE="$(finestra 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ')"
sleep 0.5

scegli 0 Down
GENERALI="$(finestra 'Inserimento dati generali')"
prepara "$GENERALI" 0 420
xdotool type --delay 10 "relazione"
xdotool key Tab Tab Tab Tab space
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"
attendi_file relazione.html "$INTESTAZIONE"
cmp relazione.html "$CAMPIONI/intestazione.html" || fallito "intestazione diversa dal campione"

scegli 1  # moving in by keyboard already selects "Dati Fondazione"
FONDAZIONE="$(finestra 'Inserimento dati fondazione')"
prepara "$FONDAZIONE" 250 560
for _ in 1 2 3; do
  xdotool key ctrl+a
  xdotool type "1"
  xdotool key Tab
done
xdotool key space
RISULTATI="$(stat -c %s "$CAMPIONI/risultati_esempio.html")"
attendi_file relazione.html "$((INTESTAZIONE + RISULTATI))"
cat "$CAMPIONI/intestazione.html" "$CAMPIONI/risultati_esempio.html" | cmp relazione.html - ||
  fallito "report diverso dal campione"

[ -f intelaiata.jpg ] || fallito "intelaiata.jpg mancante"
[ "$(head -c 3 intelaiata.jpg | od -An -tx1 | tr -d ' ')" = "ffd8ff" ] || fallito "intelaiata.jpg non è un JPEG"
for _ in $(seq 50); do [ -s "$LAVORO/aperti.txt" ] && break; sleep 0.1; done
MOSTRATO="$(head -n1 "$LAVORO/aperti.txt" 2>/dev/null || true)"
[ -n "$MOSTRATO" ] || fallito "il diagramma non è stato mostrato"
MOSTRATO="${MOSTRATO#file://}"
cmp "$MOSTRATO" intelaiata.jpg || fallito "il diagramma mostrato differisce da quello salvato"

scegli 0 Up  # "Exit", the last entry
for _ in $(seq 100); do
  kill -0 "$PID_P" 2>/dev/null || { echo "percorso completo riuscito"; exit 0; }
  sleep 0.1
done
fallito "il programma non si è chiuso"
