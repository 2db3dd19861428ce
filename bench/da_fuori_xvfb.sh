#!/usr/bin/env bash
# The results run and the start-up timed from outside the program, as its user
# gets them (bench/da_fuori.cpp: keys through XTEST, repaints through DAMAGE,
# files through inotify), on Xvfb with a window manager and the stand-in opener
# on PATH, each beside its baseline measured in the same run: a minimal Qt
# window (its answer to a button that does nothing, its start-up) and the floors
# of the run's own steps (bench_calc, bench_output: grid, composition,
# painting, JPEG, the synced save, the report's rewrite under its lock), back
# to back and each after a rest, as a click finds them.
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

echo "== esecuzioni successive, da fuori ($VOLTE, il report ripartito ogni 10)"
C="$LAVORO/successive"
mkdir -p "$C"
avvia "$C"
conferma_generali relazione
G="$(finestra 'Inserimento dati generali')"
attendi_file "$C/relazione.html" "$INTESTAZIONE"
F="$(fondazione_pronta)"
"$FUORI" risposta "$F" "$C" 1 >/dev/null  # the first, measured above
: >"$LAVORO/successive.txt"
for _ in $(seq $((VOLTE / 10))); do
  "$FUORI" risposta "$F" "$C" 10 >>"$LAVORO/successive.txt"
  riparti
done
printf 'la finestra risponde: %s\n' "$(cut -d' ' -f1 "$LAVORO/successive.txt" | statistiche)"
printf 'intelaiata.jpg su disco: %s\n' "$(cut -d' ' -f2 "$LAVORO/successive.txt" | statistiche)"
printf 'report su disco: %s\n' "$(cut -d' ' -f3 "$LAVORO/successive.txt" | statistiche)"

echo "== cinquanta esecuzioni di fila, da fuori (12 raffiche)"
: >"$LAVORO/raffiche.txt"
for _ in $(seq 12); do
  "$FUORI" raffica "$F" "$C" 50 | awk '{ print $1 / 50 }' >>"$LAVORO/raffiche.txt"
  riparti
done
printf 'per esecuzione, fino a tutto su disco: %s\n' "$(statistiche <"$LAVORO/raffiche.txt")"
kill "$PID_P"
wait "$PID_P" 2>/dev/null || true

echo "== finestra Qt minima: un pulsante che non fa nulla, poi Tab ($VOLTE)"
minima_risponde "$VOLTE" | cut -d' ' -f1 >"$LAVORO/minima.txt"
printf 'la finestra risponde: %s\n' "$(statistiche <"$LAVORO/minima.txt")"

echo "== i passi del calcolo da soli (Google Benchmark, mediane di 5)"
passo() {  # the median of benchmark $2 of program $1, in ms
  "$B/bench/$1" --benchmark_filter="^$2(/real_time)?\$" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, -v n="\"$2_median\"" '
      { sub("/real_time", "", $1) }
      $1 == n { t = $3; u = $5; gsub(/"/, "", u); print (u == "ns" ? t / 1e6 : u == "us" ? t / 1e3 : t) }'
}
: >"$LAVORO/passi.txt"
for voce in "bench_calc BM_calcola_tensioni" "bench_output BM_componi_diagramma" "bench_output BM_dipingi" \
  "bench_output BM_codifica_jpeg" "bench_output BM_sostituisci_file" "bench_run BM_stampa_risultati/100/0"; do
  set -- $voce
  t="$(passo "$1" "$2")"
  printf '%s %s\n' "$2" "$t" | tee -a "$LAVORO/passi.txt" | awk '{ printf "  %s: %.3f ms\n", $1, $2 }'
done
SOMMA="$(awk '{ s += $2 } END { print s }' "$LAVORO/passi.txt")"
DISCO="$(cut -d' ' -f3 "$LAVORO/successive.txt" | mediana)"
printf 'somma dei passi: %.2f ms; report su disco da fuori: %.2f ms, %.2f volte la somma\n' \
  "$SOMMA" "$DISCO" "$(echo "$DISCO $SOMMA" | awk '{ print $1 / $2 }')"

echo "== i passi da soli a freddo: ognuno dopo 150 ms di riposo, come lo trova un clic (media di 20)"
a_freddo() {  # the mean of rested benchmark $2 of program $1, in ms
  "$B/bench/$1" --benchmark_filter="^$2/" --benchmark_format=csv 2>/dev/null | awk -F, -v n="$2/" '
      index($1, "\"" n) == 1 { t = $3; u = $5; gsub(/"/, "", u); print (u == "ns" ? t / 1e6 : u == "us" ? t / 1e3 : t) }'
}
# The grid and the composition, a few hundredths of a millisecond, are taken as measured above.
grep -E '^BM_(calcola_tensioni|componi_diagramma) ' "$LAVORO/passi.txt" >"$LAVORO/freddi.txt"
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
