#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The data windows and their messages as a window manager (openbox) shows
# them, on a screen of RISOLUZIONE: no data window covers the main window's
# menu bar, no two open ones share their top-left corner, and a message that
# blocks the main window stays above it when the user clicks the main window.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
source "$(dirname "$0")/../comune/xvfb.sh"
openbox >"$LAVORO/openbox.log" 2>&1 &
PID_WM=$!
trap 'termina "${PID_P:-}" "${PID_WM:-}"; ferma_xvfb; rm -rf "$LAVORO"' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

source "$(dirname "$0")/../comune/scrivania.sh"

CARTELLA="$LAVORO/cartella"
mkdir -p "$CARTELLA"
avvia "$CARTELLA"

misura_barra_dei_menu
scegli 0 Down
GENERALI="$(finestra 'Inserimento dati generali')"
sleep 0.5
controlla_finestre_dati
scegli 1
finestra 'Inserimento dati fondazione' >/dev/null
sleep 0.5
controlla_finestre_dati
scegli 0 Down
sleep 0.5
controlla_finestre_dati

rifiuto_resta_sopra "$GENERALI"
esci
echo "finestre e messaggi sopra la finestra principale ($RISOLUZIONE)"
