# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced (LAVORO set): avvia_bus_di_sessione starts a D-Bus session bus of
# the test's own, exports its address and sets PID_BUS; ferma_bus_di_sessione
# ends it by that PID, and with it what it started for its clients (a
# settings daemon, an accessibility bus launcher): they leave when it goes.
avvia_bus_di_sessione() {
  local fd
  exec {fd}>"$LAVORO/bus"
  dbus-daemon --session --nofork --print-address="$fd" >"$LAVORO/bus.log" 2>&1 &
  PID_BUS=$!
  exec {fd}>&-
  for _ in $(seq 50); do [ -s "$LAVORO/bus" ] && break; sleep 0.1; done
  [ -s "$LAVORO/bus" ] || { echo "il bus di sessione non è partito: $(cat "$LAVORO/bus.log")" >&2; return 1; }
  DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$LAVORO/bus")"
  export DBUS_SESSION_BUS_ADDRESS
}
ferma_bus_di_sessione() {
  termina "${PID_BUS:-}"
}
