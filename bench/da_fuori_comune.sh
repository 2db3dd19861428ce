# SPDX-License-Identifier: GPL-3.0-or-later
# What the outside benchmarks share (sourced, with B the build and QUI the
# bench folder set): the X server with openbox and the stand-in opener, the
# timing client, the baseline window, and the foundation window made ready.
FUORI="$B/bench/da_fuori"
MINIMA="$B/bench/finestra_minima"
CAMPIONI="$QUI/../tests/fixture"
[ -x "$FUORI" ] || { echo "manca $FUORI (libxcb-xtest0-dev, libxcb-damage0-dev)" >&2; exit 2; }
source "$QUI/../tests/comune/xvfb.sh"
openbox --sm-disable >/dev/null 2>&1 &
PID_WM=$!
trap 'termina "${PID_P:-}" "${PID_M:-}"; ferma_xvfb; termina "$PID_WM"; rm -rf "$LAVORO"' EXIT
sleep 0.5
mkdir -m 700 "$LAVORO/run"
export XDG_RUNTIME_DIR="$LAVORO/run"
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"

# The foundation window open with 1 / 1 / 1 typed and its button focused; prints its id.
fondazione_pronta() {
  scegli 1
  local w
  w="$(finestra 'Inserimento dati fondazione')"
  prepara "$w" 250 560 >&2
  for v in 1 1 1; do
    xdotool key ctrl+a
    xdotool type "$v"
    xdotool key Tab
  done
  sleep 0.3
  echo "$w"
}

# The minimal Qt window's answer to a button that does nothing, then Tab, $1
# times, pressed as $2 says (da_fuori's risposta, the default, or clic): da_fuori's lines.
minima_risponde() {
  "$MINIMA" --pulsante >/dev/null 2>&1 &
  PID_M=$!
  local m
  m="$(finestra 'finestra minima pulsante')"
  xdotool windowfocus --sync "$m"
  sleep 0.3
  "$FUORI" "${2:-risposta}" "$m" - "$1"
  termina "$PID_M"
}
