# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that drive the program on an X server (DISPLAY set,
# LAVORO a scratch folder, PROGRAMMA the program to start): real input events
# through xdotool.
source "$(dirname "${BASH_SOURCE[0]}")/processi.sh"
fallito() {
  echo "FALLITO: $*" >&2
  [ -f "$LAVORO/programma.log" ] && cat "$LAVORO/programma.log" >&2
  [ -n "${XVFB_CARTELLA:-}" ] && echo "$(stato_xvfb "$XVFB_CARTELLA")" >&2
  exit 1
}

finestra() {  # waits for a visible window whose title holds $1; the newest if several
  local id=""
  for _ in $(seq 200); do  # twenty seconds: a loaded machine starts a program slowly
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | sort -n | tail -n1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fallito "nessuna finestra «$1»; ci sono: $(xdotool search --name . 2>/dev/null | while read -r w; do
    printf '%s «%s» ' "$w" "$(xdotool getwindowname "$w" | tr -s ' ')"; done)"
}

# Starts the program in folder $1 (the working folder); with $2 = "senza-visore"
# the desktop has no opener at all, whatever this machine has installed: the
# program finds its opener (xdg-open, a desktop's own, a browser) on PATH and
# through BROWSER, and runs nothing else. Sets PID_P and PRINCIPALE.
avvia() {
  local percorso="$LAVORO/bin:$PATH"
  if [ "${2:-}" = "senza-visore" ]; then
    mkdir -p "$LAVORO/nessun-programma"
    percorso="$LAVORO/nessun-programma"
  fi
  # A temporary folder of its own: what the program clears there at start-up is never another program's.
  mkdir -p "$LAVORO/tmp"
  (cd "$1" && unset BROWSER DEFAULT_BROWSER && TMPDIR="$LAVORO/tmp" PATH="$percorso" exec "$PROGRAMMA") \
    >>"$LAVORO/programma.log" 2>&1 &
  PID_P=$!
  PRINCIPALE="$(finestra 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ')"
  sleep 0.5
}

attendi_file() {  # waits until file $1 has $2 bytes
  for _ in $(seq 100); do
    [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  fallito "«$1» non ha $2 byte"
}

# Opens the first cascade of the main window, moves $1 cascades right (moving
# in by keyboard selects the cascade's first entry), then presses the keys that
# follow and Return.
scegli() {
  xdotool windowfocus --sync "$PRINCIPALE"
  local prima aperto=""
  prima="$(finestre_programma)"
  # A window manager still settling the main window (fluxbox, a slow start
  # under the sanitizers) has been seen to swallow the first click: tried again.
  for _ in 1 2 3; do
    xdotool mousemove --window "$PRINCIPALE" 30 10 click 1
    aperto="$(menu_aperto "$prima" 60)" && break
  done
  [ -n "$aperto" ] || fallito "il menu non si è aperto"
  for _ in $(seq "$1"); do
    xdotool key Right
    aperto="$(menu_aperto "$prima $aperto")"
  done
  shift
  xdotool key "$@" Return
}

finestre_programma() { xdotool search --onlyvisible --classname boussinesq 2>/dev/null | sort -n | tr '\n' ' ' || true; }

# Waits for an open cascade: a visible window of the program's that is not
# among the ids in $1. Prints its id. With $2, tries $2 times and returns 1
# instead of failing the test.
menu_aperto() {
  local id
  for _ in $(seq "${2:-100}"); do
    for id in $(finestre_programma); do
      case " $1 " in *" $id "*) ;; *) sleep 0.1; echo "$id"; return 0 ;; esac
    done
    sleep 0.05
  done
  [ -n "${2:-}" ] && return 1
  fallito "il menu non si è aperto"
}

# Moves a new window out of the main window's way and gives it the keyboard.
prepara() {
  xdotool windowmove --sync "$1" "$2" "$3"
  xdotool mousemove --window "$1" 600 380
  xdotool windowfocus --sync "$1"
  sleep 0.3
}

# Opens a general data window, types NOME FILE $1 and confirms.
conferma_generali() {
  scegli 0 Down
  local w
  w="$(finestra 'Inserimento dati generali')"
  prepara "$w" 0 420
  xdotool type --delay 10 "$1"
  xdotool key Tab Tab Tab Tab space
}

# Opens a foundation data window, types the three values and confirms.
conferma_fondazione() {
  scegli 1
  local w
  w="$(finestra 'Inserimento dati fondazione')"
  prepara "$w" 250 560
  for v in "$@"; do
    xdotool key ctrl+a
    xdotool type "$v"
    xdotool key Tab
  done
  xdotool key space
}

# Ends the program through "Exit" and waits for it to go. A window manager
# under load has been seen to take the keys meant for the open menu (fluxbox,
# under the sanitizers): the menu is chosen once more before it fails.
esci() {
  local tentativo
  for tentativo in 1 2; do
    scegli 0 Up
    for _ in $(seq 80); do
      kill -0 "$PID_P" 2>/dev/null || { wait "$PID_P" || true; return 0; }
      sleep 0.1
    done
    echo "il programma non si è chiuso al tentativo $tentativo: il menu di nuovo" >&2
  done
  fallito "il programma non si è chiuso"
}
