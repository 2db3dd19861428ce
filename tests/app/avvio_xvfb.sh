#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real program on a real X server, finds its window by its title,
# and ends it through its own menu ("Dati Generali" -> "Exit").
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
source "$(dirname "$0")/../comune/xvfb.sh"
avvia "$LAVORO"

TITOLO="     --> CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ$(printf '%96s' '')Zelmoro s.t.        "
NOME="$(xdotool getwindowname "$PRINCIPALE")"
[ "$NOME" = "$TITOLO" ] || fallito "titolo inatteso: [$NOME]"
esci
echo "il programma si è chiuso dal menu"
