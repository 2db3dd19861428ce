#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fifty clicks in a row, from outside (bench/da_fuori.cpp raffica: the space
# bar held through XTEST until fifty sections are on disk), two builds of the
# program in turn, beside the floors of the run's two stages measured alone in
# the same rounds (Google Benchmark): the picture (painting and JPEG) and the
# disk (the picture's synced save and one section added under the report's
# lock), and the window's own answer to one click (the UI thread's stage,
# from outside, as da_fuori_xvfb.sh takes it). Runs in a row that overlap
# take, per run, about the slowest stage; runs one after another take the
# sum. Each figure is given with the spread of its rounds (the same build
# round after round: its own noise). RITARDO_MS=N makes every sync take N ms
# longer (the fault library), in the programs and in the disk's floor alike:
# a slower disk than this machine's.
# Usage: [RITARDO_MS=N] bench/raffiche_a_turno_xvfb.sh BUILD_DIR PROGRAM_A PROGRAM_B [ROUNDS]
set -euo pipefail
B="$(realpath "$1")"
PROGRAMMI=("$(realpath "$2")" "$(realpath "$3")")
GIRI="${4:-8}"
QUI="$(cd "$(dirname "$0")" && pwd)"
source "$QUI/da_fuori_comune.sh"
# "median [min–max]" of standard input, in ms.
statistiche() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f ms [%.2f–%.2f], n = %d", v[int((NR + 1) / 2)], v[1], v[NR], NR }'; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
RALLENTA=()
if [ -n "${RITARDO_MS:-}" ]; then
  RALLENTA=(env LD_PRELOAD="$B/tests/forms/libguasto.so" GUASTO_RITARDO_MS="$RITARDO_MS")
  [ -f "$B/tests/forms/libguasto.so" ] || { echo "manca la libreria dei guasti: BOUSSINESQ_TESTS=ON" >&2; exit 2; }
fi
passo() {  # the median of benchmark $2 of program $1, in ms
  ${RALLENTA[@]+"${RALLENTA[@]}"} "$B/bench/$1" --benchmark_filter="^$2(/real_time)?\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, -v n="\"$2_median\"" '
      { sub("/real_time", "", $1) }
      $1 == n { t = $3; u = $5; gsub(/"/, "", u); print (u == "ns" ? t / 1e6 : u == "us" ? t / 1e3 : t) }'
}

for giro in $(seq "$GIRI"); do
  for i in 0 1; do
    C="$LAVORO/c-$i-$giro"
    mkdir -p "$C"
    if [ -n "${RITARDO_MS:-}" ]; then
      LD_PRELOAD="$B/tests/forms/libguasto.so" GUASTO_RITARDO_MS="$RITARDO_MS" PROGRAMMA="${PROGRAMMI[$i]}" avvia "$C"
    else
      PROGRAMMA="${PROGRAMMI[$i]}" avvia "$C"
    fi
    conferma_generali relazione
    attendi_file "$C/relazione.html" "$INTESTAZIONE"
    F="$(fondazione_pronta)"
    "$FUORI" risposta "$F" "$C" 3 >/dev/null  # warm, as a user's later clicks are
    "$FUORI" risposta "$F" "$C" 10 | cut -d' ' -f1 | mediana >>"$LAVORO/risposta-$i.txt"
    "$FUORI" raffica "$F" "$C" 50 | awk '{ print $1 / 50 }' >>"$LAVORO/$i.txt"
    kill "$PID_P"
    wait "$PID_P" 2>/dev/null || true
  done
  pittura="$(passo bench_output BM_dipingi)"
  jpeg="$(passo bench_output BM_codifica_jpeg)"
  salvataggio="$(passo bench_output BM_sostituisci_file)"
  sezione="$(passo bench_run BM_stampa_risultati/100/0)"
  echo "$pittura $jpeg" | awk '{ print $1 + $2 }' >>"$LAVORO/immagine.txt"
  echo "$salvataggio $sezione" | awk '{ print $1 + $2 }' >>"$LAVORO/disco.txt"
done
for i in 0 1; do
  printf '%s\n  per esecuzione, fino a tutto su disco: %s\n  la finestra risponde a un clic: %s\n' "${PROGRAMMI[$i]}" \
    "$(statistiche <"$LAVORO/$i.txt")" "$(statistiche <"$LAVORO/risposta-$i.txt")"
done
printf 'passo immagine da solo (pittura + JPEG): %s\n' "$(statistiche <"$LAVORO/immagine.txt")"
printf 'passo disco da solo (salvataggio + sezione): %s\n' "$(statistiche <"$LAVORO/disco.txt")"
for i in 0 1; do
  lento="$(printf '%s\n' "$(mediana <"$LAVORO/immagine.txt")" "$(mediana <"$LAVORO/disco.txt")" \
    "$(mediana <"$LAVORO/risposta-$i.txt")" | sort -g | tail -n1)"
  printf '%s: %.2f volte il passo più lento (%.2f ms), %.2f volte la somma dei passi\n' "${PROGRAMMI[$i]}" \
    "$(echo "$(mediana <"$LAVORO/$i.txt") $lento" | awk '{ print $1 / $2 }')" "$lento" \
    "$(echo "$(mediana <"$LAVORO/$i.txt") $(mediana <"$LAVORO/immagine.txt") $(mediana <"$LAVORO/disco.txt") $(mediana <"$LAVORO/risposta-$i.txt")" |
      awk '{ print $1 / ($2 + $3 + $4) }')"
done
