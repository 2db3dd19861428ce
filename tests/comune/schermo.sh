# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: avvia_xvfb DIR starts Xvfb on a free display (its number through
# -displayfd into DIR/display), of RISOLUZIONE (1600x1000 if unset), exports
# DISPLAY and sets PID_XVFB; the caller stops it. The server never resets:
# between two programs a test drives there is no client at all, and a reset
# then is a moment in which the next program's connection can be refused.
# It returns once a client has been answered; stato_xvfb DIR tells, for a
# failure's message, whether the server still runs and what it printed.
source "$(dirname "${BASH_SOURCE[0]}")/processi.sh"
avvia_xvfb() {
  local fd
  exec {fd}>"$1/display"
  Xvfb -displayfd "$fd" -noreset -screen 0 "${RISOLUZIONE:-1600x1000}x24" -nolisten tcp >"$1/xvfb.log" 2>&1 &
  PID_XVFB=$!
  exec {fd}>&-
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "Xvfb non è partito: $(cat "$1/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$1/display")"
  XVFB_CARTELLA="$1"
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb su $DISPLAY non risponde: $(stato_xvfb "$1")" >&2
  return 1
}

stato_xvfb() {
  local vivo="terminato"
  kill -0 "${PID_XVFB:-0}" 2>/dev/null && vivo="in esecuzione"
  printf 'Xvfb (pid %s) %s; socket: %s; log: %s' "${PID_XVFB:-?}" "$vivo" \
    "$(ls -l "/tmp/.X11-unix/X${DISPLAY#:}" 2>&1)" "$(cat "$1/xvfb.log" 2>/dev/null)"
}

# Stops the server and returns once it is gone: a server still shutting down
# removes the socket file of its display, which the next test's server may
# already have taken.
ferma_xvfb() {
  termina "${PID_XVFB:-}"
}
