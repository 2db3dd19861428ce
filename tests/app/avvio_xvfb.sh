#!/usr/bin/env bash
# Starts the real program on a real X server, finds its window by its title,
# and ends it through its own menu ("Dati Generali" -> "Exit").
set -euo pipefail
PROGRAMMA="$1"
source "$(dirname "$0")/../comune/xvfb.sh"

cd "$LAVORO"
"$PROGRAMMA" >"$LAVORO/programma.log" 2>&1 &
PID_P=$!

TITOLO="     --> CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ$(printf '%96s' '')Zelmoro s.t.        "
FINESTRA="$(timeout 20 xdotool search --sync --onlyvisible --name 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ' | head -n1)"
NOME="$(xdotool getwindowname "$FINESTRA")"
if [ "$NOME" != "$TITOLO" ]; then
  echo "titolo inatteso: [$NOME]" >&2
  exit 1
fi

# Open the first cascade by its caption at the left of the menu bar, then take
# its last entry ("Exit") from the keyboard.
eval "$(xdotool getwindowgeometry --shell "$FINESTRA")"
xdotool mousemove --window "$FINESTRA" 30 10 click 1
sleep 0.5
xdotool key Up Return

for _ in $(seq 100); do
  if ! kill -0 "$PID_P" 2>/dev/null; then
    wait "$PID_P"
    echo "il programma si è chiuso dal menu"
    exit 0
  fi
  sleep 0.1
done
echo "il programma non si è chiuso" >&2
cat "$LAVORO/programma.log" >&2
exit 1
