# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests of the desk under a window manager (PROGRAMMA and
# GESTORE set): an X server, the window manager GESTORE on it, and the
# helpers that drive the program, check where its windows stand and go
# through the window model.
COMUNE="$(dirname "${BASH_SOURCE[0]}")"
source "$COMUNE/xvfb.sh"
source "$COMUNE/gestori.sh"
avvia_gestore "${GESTORE:?}"
source "$COMUNE/scrivania.sh"
source "$COMUNE/modello_finestre.sh"
