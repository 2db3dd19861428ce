# Sourced by the tests that need a real X server: starts Xvfb on a free
# display, exports DISPLAY, and stops it on exit along with PID_P (the program).
LAVORO="$(mktemp -d)"
trap 'kill "${PID_P:-}" 2>/dev/null || true; kill "${PID_X:-}" 2>/dev/null || true; rm -rf "$LAVORO"' EXIT
exec 3>"$LAVORO/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$LAVORO/xvfb.log" 2>&1 &
PID_X=$!
for _ in $(seq 100); do [ -s "$LAVORO/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$LAVORO/display")"
export QT_QPA_PLATFORM=xcb
