# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced after xvfb.sh: avvia_gestore NAME starts the window manager NAME
# (openbox, xfwm4 or fluxbox) on the test's display, with a home of its own
# in LAVORO, and returns once it manages the screen. Stopped on exit.
source "$(dirname "${BASH_SOURCE[0]}")/bus_di_sessione.sh"
avvia_gestore() {
  mkdir -p "$LAVORO/casa"
  case "$1" in
    openbox) HOME="$LAVORO/casa" openbox --sm-disable >"$LAVORO/gestore.log" 2>&1 & ;;
    # A session bus of the test's own, so that what xfwm4 starts on it goes
    # with it; no accessibility bridge for the window manager's own toolkit.
    xfwm4)
      avvia_bus_di_sessione
      HOME="$LAVORO/casa" NO_AT_BRIDGE=1 xfwm4 --compositor=off --sm-client-disable >"$LAVORO/gestore.log" 2>&1 &
      ;;
    fluxbox) HOME="$LAVORO/casa" fluxbox -no-slit -no-toolbar >"$LAVORO/gestore.log" 2>&1 & ;;
    *) echo "gestore di finestre sconosciuto: $1" >&2; return 1 ;;
  esac
  PID_WM=$!
  # The window manager after its display: fluxbox lets a TERM wait, and goes with the server.
  trap 'termina "${PID_P:-}"; ferma_xvfb; termina "${PID_WM:-}"; ferma_bus_di_sessione; chmod -R u+w "$LAVORO"; rm -rf "$LAVORO"' EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { sleep 0.3; return 0; }
    sleep 0.1
  done
  echo "il gestore di finestre $1 non è partito: $(cat "$LAVORO/gestore.log")" >&2
  return 1
}
