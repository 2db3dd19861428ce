#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of the program compared from outside, in turn: ROUNDS times,
# a process of each build answers RUNS results runs (bench/da_fuori.cpp, as in
# da_fuori_xvfb.sh), then the minimal Qt window RUNS times. The machine's speed
# drifts over minutes; taken in turn, both builds and the baseline meet the
# same drift. Prints the medians of the answer and of everything on disk.
# MODI: how the button is pressed, each in the same rounds: "risposta" (the
# space bar, the default), "clic" (the mouse, held 60 ms), or both. The same
# program as A and B gives the same build's noise beside each figure.
# Usage: [MODI="risposta clic"] bench/a_turno_xvfb.sh BUILD_DIR PROGRAM_A PROGRAM_B [ROUNDS] [RUNS]
set -euo pipefail
B="$(realpath "$1")"
PROGRAMMI=("$(realpath "$2")" "$(realpath "$3")")
GIRI="${4:-10}"
VOLTE="${5:-20}"
QUI="$(cd "$(dirname "$0")" && pwd)"
source "$QUI/da_fuori_comune.sh"
mediana() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f ms (n = %d)", v[int((NR + 1) / 2)], NR }'; }

MODI=(${MODI:-risposta})
for giro in $(seq "$GIRI"); do
  for modo in "${MODI[@]}"; do
    for i in 0 1; do
      C="$LAVORO/c-$i-$giro-$modo"
      mkdir -p "$C"
      PROGRAMMA="${PROGRAMMI[$i]}" avvia "$C"
      conferma_generali relazione
      attendi_file "$C/relazione.html" "$INTESTAZIONE"
      F="$(fondazione_pronta)"
      "$FUORI" "$modo" "$F" "$C" "$VOLTE" >>"$LAVORO/$i-$modo.txt"
      termina "$PID_P"
    done
    minima_risponde "$VOLTE" "$modo" >>"$LAVORO/minima-$modo.txt"
  done
done
for modo in "${MODI[@]}"; do
  echo "== $modo"
  for i in 0 1; do
    printf '%s\n  la finestra risponde: %s\n  report su disco: %s\n' "${PROGRAMMI[$i]}" \
      "$(cut -d' ' -f1 "$LAVORO/$i-$modo.txt" | mediana)" "$(cut -d' ' -f3 "$LAVORO/$i-$modo.txt" | mediana)"
  done
  printf 'finestra minima\n  la finestra risponde: %s\n' "$(cut -d' ' -f1 "$LAVORO/minima-$modo.txt" | mediana)"
done
