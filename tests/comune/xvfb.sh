# Sourced by the tests that need a real X server: starts Xvfb on a free
# display, exports DISPLAY, stops it on exit along with the program (PID_P),
# and gives helpers that drive the program with real input events.
LAVORO="$(mktemp -d)"
trap 'kill "${PID_P:-}" 2>/dev/null || true; kill "${PID_X:-}" 2>/dev/null || true; chmod -R u+w "$LAVORO"; rm -rf "$LAVORO"' EXIT
exec 3>"$LAVORO/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$LAVORO/xvfb.log" 2>&1 &
PID_X=$!
for _ in $(seq 100); do [ -s "$LAVORO/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$LAVORO/display")"
export QT_QPA_PLATFORM=xcb

# The desktop's opener, replaced on PATH by a script that records what it was
# asked to open (the program hands pictures to xdg-open on X11).
mkdir -p "$LAVORO/bin"
cat >"$LAVORO/bin/xdg-open" <<APRI
#!/bin/sh
printf '%s\n' "\$1" >>"$LAVORO/aperti.txt"
APRI
chmod +x "$LAVORO/bin/xdg-open"

# The helpers that drive the program.
source "$(dirname "${BASH_SOURCE[0]}")/guida.sh"
