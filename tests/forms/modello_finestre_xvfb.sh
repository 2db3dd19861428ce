#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window model under the window manager GESTORE (openbox, xfwm4 or
# fluxbox), with real key events (tests/comune/modello_finestre.sh).
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
source "$(dirname "$0")/../comune/con_gestore.sh"
mkdir -p "$LAVORO/cartella"
controlla_modello_finestre "$LAVORO/cartella"
echo "modello delle finestre su $GESTORE: ridotte da sole, Ctrl+Tab, F10 e Alt, messaggi in vista"
