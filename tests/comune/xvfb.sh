# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that need a real X server: starts Xvfb on a free
# display, exports DISPLAY, stops it on exit along with the program (PID_P),
# and gives helpers that drive the program with real input events.
LAVORO="$(mktemp -d)"
trap 'termina "${PID_P:-}"; ferma_xvfb; chmod -R u+w "$LAVORO"; rm -rf "$LAVORO"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/schermo.sh"
avvia_xvfb "$LAVORO"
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
