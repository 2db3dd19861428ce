#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The results run and the start-up timed from outside the program, as its user
# gets them (bench/da_fuori.cpp: keys through XTEST, repaints through DAMAGE,
# files through inotify), on Xvfb with a window manager and the stand-in opener
# on PATH, each beside its baseline: a minimal Qt window (its answer to a
# button that does nothing, its start-up) and the floors of the run's own steps
# (bench_calc, bench_output: grid, composition, painting, JPEG, the synced save,
# the report's addition under its lock), back to back and each after a rest, as
# a click finds them. The later runs, the minimal window and the steps are taken
# in turn, round by round, and compared round by round.
# Usage: bench/da_fuori_xvfb.sh BUILD_DIR [VOLTE] [PROCESSI]
set -euo pipefail
B="$(realpath "${1:-build}")"
VOLTE="${2:-100}"
PROCESSI="${3:-11}"
QUI="$(cd "$(dirname "$0")" && pwd)"
PROGRAMMA="${PROGRAMMA:-$B/app/boussinesq}"  # another build of the program, to compare
source "$QUI/da_fuori_comune.sh"

# "mediana [min–max], n" of the first column of standard input, in ms.
statistiche() {
  sort -g | awk '{ v[NR] = $1 } END { printf "%.2f [%.2f–%.2f], n = %d", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}
mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# A new header in window $G: the report starts again, as a new study does; then the keyboard back to $F.
riparti() {
  xdotool windowfocus --sync "$G" key space
  attendi_file "$C/relazione.html" "$INTESTAZIONE"
  xdotool windowfocus --sync "$F"
  sleep 0.2
}

echo "== prima esecuzione dopo l'avvio, da fuori ($PROCESSI processi)"
: >"$LAVORO/prime.txt"
for i in $(seq "$PROCESSI"); do
  C="$LAVORO/prima-$i"
  mkdir -p "$C"
  avvia "$C"
  conferma_generali relazione
  attendi_file "$C/relazione.html" "$INTESTAZIONE"
  F="$(fondazione_pronta)"
  "$FUORI" risposta "$F" "$C" 1 >>"$LAVORO/prime.txt"
  kill "$PID_P"
  wait "$PID_P" 2>/dev/null || true
done
printf 'la finestra risponde: %s\n' "$(cut -d' ' -f1 "$LAVORO/prime.txt" | statistiche)"
printf 'intelaiata.jpg su disco: %s\n' "$(cut -d' ' -f2 "$LAVORO/prime.txt" | statistiche)"
printf 'report su disco: %s\n' "$(cut -d' ' -f3 "$LAVORO/prime.txt" | statistiche)"

passo() {  # one measurement of benchmark $2 of program $1, in ms
  "$B/bench/$1" --benchmark_filter="^$2(/real_time)?\$" --benchmark_format=csv 2>/dev/null | awk -F, -v n="\"$2" '
      { sub("/real_time", "", $1) }
      $1 == n "\"" { t = $3; u = $5; gsub(/"/, "", u); print (u == "ns" ? t / 1e6 : u == "us" ? t / 1e3 : t) }'
}
PASSI=("bench_calc BM_calcola_tensioni" "bench_output BM_componi_diagramma" "bench_output BM_dipingi"
  "bench_output BM_codifica_jpeg" "bench_output BM_sostituisci_file" "bench_run BM_stampa_risultati/100/0")

# In turn, round by round, so that the machine's drift over minutes falls on
# all of them alike: ten clicks of the program (the report started again
# after them), ten of the minimal window, and each step of the run alone.
# Odd and even rounds of the program are also told apart: their difference
# is the noise of the same build measured twice.
GIRI=$((VOLTE / 10))
echo "== esecuzioni successive, la finestra minima e i passi da soli, a turno ($GIRI giri di 10 clic)"
C="$LAVORO/successive"
mkdir -p "$C"
avvia "$C"
conferma_generali relazione
G="$(finestra 'Inserimento dati generali')"
attendi_file "$C/relazione.html" "$INTESTAZIONE"
F="$(fondazione_pronta)"
"$FUORI" risposta "$F" "$C" 1 >/dev/null  # the first, measured above
: >"$LAVORO/successive.txt"
: >"$LAVORO/minima.txt"
: >"$LAVORO/giri.txt"
: >"$LAVORO/passi.txt"
for giro in $(seq "$GIRI"); do
  xdotool windowactivate --sync "$F"
  sleep 0.2
  "$FUORI" risposta "$F" "$C" 10 | sed "s/^/$((giro % 2)) /" >"$LAVORO/giro.txt"
  cat "$LAVORO/giro.txt" >>"$LAVORO/successive.txt"
  riparti
  minima_risponde 10 | cut -d' ' -f1 >"$LAVORO/giro_minima.txt"
  cat "$LAVORO/giro_minima.txt" >>"$LAVORO/minima.txt"
  somma=0
  for voce in "${PASSI[@]}"; do
    set -- $voce
    t="$(passo "$1" "$2")"
    echo "$2 $t" >>"$LAVORO/passi.txt"
    somma="$(echo "$somma $t" | awk '{ print $1 + $2 }')"
  done
  # This round's medians: the answer, the minimal window's, on disk, and the steps' sum.
  echo "$(cut -d' ' -f2 "$LAVORO/giro.txt" | mediana) $(mediana <"$LAVORO/giro_minima.txt") \
$(cut -d' ' -f4 "$LAVORO/giro.txt" | mediana) $somma" >>"$LAVORO/giri.txt"
done
printf 'la finestra risponde: %s\n' "$(cut -d' ' -f2 "$LAVORO/successive.txt" | statistiche)"
printf '  stessa build, giri dispari / pari: %s / %s ms\n' \
  "$(awk '$1 == 1 { print $2 }' "$LAVORO/successive.txt" | mediana)" \
  "$(awk '$1 == 0 { print $2 }' "$LAVORO/successive.txt" | mediana)"
printf 'intelaiata.jpg su disco: %s\n' "$(cut -d' ' -f3 "$LAVORO/successive.txt" | statistiche)"
printf 'report su disco: %s\n' "$(cut -d' ' -f4 "$LAVORO/successive.txt" | statistiche)"
printf '  stessa build, giri dispari / pari: %s / %s ms\n' \
  "$(awk '$1 == 1 { print $4 }' "$LAVORO/successive.txt" | mediana)" \
  "$(awk '$1 == 0 { print $4 }' "$LAVORO/successive.txt" | mediana)"
printf 'finestra minima, negli stessi giri: %s\n' "$(statistiche <"$LAVORO/minima.txt")"
printf 'rapporto alla finestra minima, giro per giro: %s\n' "$(awk '{ print $1 / $2 }' "$LAVORO/giri.txt" | statistiche)"
for voce in "${PASSI[@]}"; do
  set -- $voce
  printf '  %s, negli stessi giri: %s\n' "$2" "$(awk -v n="$2" '$1 == n { print $2 }' "$LAVORO/passi.txt" | statistiche)"
done
printf 'somma dei passi, negli stessi giri: %s\n' "$(cut -d' ' -f4 "$LAVORO/giri.txt" | statistiche)"
printf 'report su disco / somma dei passi, giro per giro: %s\n' \
  "$(awk '{ print $3 / $4 }' "$LAVORO/giri.txt" | statistiche)"
DISCO="$(cut -d' ' -f4 "$LAVORO/successive.txt" | mediana)"

echo "== cinquanta esecuzioni di fila, da fuori (12 raffiche)"
: >"$LAVORO/raffiche.txt"
for _ in $(seq 12); do
  "$FUORI" raffica "$F" "$C" 50 | awk '{ print $1 / 50 }' >>"$LAVORO/raffiche.txt"
  riparti
done
printf 'per esecuzione, fino a tutto su disco: %s\n' "$(statistiche <"$LAVORO/raffiche.txt")"
kill "$PID_P"
wait "$PID_P" 2>/dev/null || true

echo "== i passi da soli a freddo: ognuno dopo 150 ms di riposo, come lo trova un clic (media di 20)"
a_freddo() {  # the mean of rested benchmark $2 of program $1, in ms
  "$B/bench/$1" --benchmark_filter="^$2/" --benchmark_format=csv 2>/dev/null | awk -F, -v n="$2/" '
      index($1, "\"" n) == 1 { t = $3; u = $5; gsub(/"/, "", u); print (u == "ns" ? t / 1e6 : u == "us" ? t / 1e3 : t) }'
}
# The grid and the composition, a few hundredths of a millisecond, are taken as measured above.
for n in BM_calcola_tensioni BM_componi_diagramma; do
  echo "$n $(awk -v n="$n" '$1 == n { print $2 }' "$LAVORO/passi.txt" | mediana)"
done >"$LAVORO/freddi.txt"
for voce in "bench_output BM_dipingi_a_freddo" "bench_output BM_codifica_jpeg_a_freddo" \
  "bench_output BM_sostituisci_file_a_freddo" "bench_run BM_stampa_risultati_a_freddo"; do
  set -- $voce
  t="$(a_freddo "$1" "$2")"
  printf '%s %s\n' "$2" "$t" | tee -a "$LAVORO/freddi.txt" | awk '{ printf "  %s: %.3f ms\n", $1, $2 }'
done
FREDDI="$(awk '{ s += $2 } END { print s }' "$LAVORO/freddi.txt")"
printf 'somma dei passi a freddo: %.2f ms; report su disco da fuori: %.2f volte la somma\n' \
  "$FREDDI" "$(echo "$DISCO $FREDDI" | awk '{ print $1 / $2 }')"

echo "== avvio da fuori: programma e finestra minima, a coppie (21)"
: >"$LAVORO/avvii.txt"
for _ in $(seq 21); do
  p="$(cd "$LAVORO" && "$FUORI" avvio "$PROGRAMMA")"
  m="$(cd "$LAVORO" && "$FUORI" avvio "$MINIMA")"
  echo "$p $m" >>"$LAVORO/avvii.txt"
done
printf 'programma, finestra mappata: %s\n' "$(cut -d' ' -f1 "$LAVORO/avvii.txt" | statistiche)"
printf 'programma, primo disegno: %s\n' "$(cut -d' ' -f2 "$LAVORO/avvii.txt" | statistiche)"
printf 'minima, finestra mappata: %s\n' "$(cut -d' ' -f3 "$LAVORO/avvii.txt" | statistiche)"
printf 'minima, primo disegno: %s\n' "$(cut -d' ' -f4 "$LAVORO/avvii.txt" | statistiche)"
printf 'rapporto coppia per coppia, mappata: %s\n' "$(awk '{ print $1 / $3 }' "$LAVORO/avvii.txt" | statistiche)"
printf 'rapporto coppia per coppia, primo disegno: %s\n' "$(awk '{ print $2 / $4 }' "$LAVORO/avvii.txt" | statistiche)"
