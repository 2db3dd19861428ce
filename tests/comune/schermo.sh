# Sourced: avvia_xvfb DIR starts Xvfb on a free display (its number through
# -displayfd into DIR/display), of RISOLUZIONE (1600x1000 if unset), exports
# DISPLAY and sets PID_XVFB; the caller stops it.
avvia_xvfb() {
  local fd
  exec {fd}>"$1/display"
  Xvfb -displayfd "$fd" -screen 0 "${RISOLUZIONE:-1600x1000}x24" -nolisten tcp >"$1/xvfb.log" 2>&1 &
  PID_XVFB=$!
  exec {fd}>&-
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  [ -s "$1/display" ] || { echo "Xvfb non è partito: $(cat "$1/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$1/display")"
}
