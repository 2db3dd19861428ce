#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The results run and the start-up as the user gets them, on a real X server
# with a stand-in opener on PATH (it records and exits at once: the spawn is
# measured), each beside its baseline measured in the same run: the script
# peer (bench/pari_python.py, Python and Pillow) and a minimal Qt Widgets window.
# The figures timed inside the program come first; the ones timed from
# outside it, as the user gets them, last (bench/da_fuori_xvfb.sh).
# Usage: bench/esecuzione_xvfb.sh BUILD_DIR
set -euo pipefail
B="$(realpath "${1:-build}")"
QUI="$(cd "$(dirname "$0")" && pwd)"
bash "$QUI/../scripts/dipendenze.sh" misure
PROGRAMMA="$B/app/boussinesq"
source "$QUI/../tests/comune/xvfb.sh"
export PATH="$LAVORO/bin:$PATH"
cd "$LAVORO"

mediana() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "== prima esecuzione dopo l'avvio (11 processi)"
for _ in $(seq 11); do
  "$B/bench/bench_esecuzione" --benchmark_filter=BM_primaEsecuzione --benchmark_format=csv 2>/dev/null |
    awk -F, '/BM_primaEsecuzione/ { print $3, $NF }'
done >"$LAVORO/prime.txt"
cut -d' ' -f2 "$LAVORO/prime.txt" | mediana | xargs printf 'prima esecuzione, interfaccia: mediana %s ms\n'
cut -d' ' -f1 "$LAVORO/prime.txt" | mediana | xargs printf 'prima esecuzione, fino ai file su disco: mediana %s ms\n'

echo "== esecuzioni successive: interfaccia, e fino ai file su disco"
"$B/bench/bench_esecuzione" --benchmark_filter='BM_esecuzioneStabile' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep -E 'median|stddev'

echo "== cinquanta esecuzioni di fila, e il pari Python/Pillow (50 esecuzioni)"
"$B/bench/bench_esecuzione" --benchmark_filter=BM_cinquantaEsecuzioni 2>/dev/null | grep -E 'BM_'
mkdir -p "$LAVORO/pari"
/usr/bin/python3 "$QUI/pari_python.py" "$LAVORO/pari" 50

echo "== avvio: programma e finestra Qt minima, a coppie"
bash "$QUI/avvio_xvfb.sh" "$PROGRAMMA" "$B/bench/finestra_minima" 21

echo "== da fuori: la finestra, i file e l'avvio come li vede chi usa il programma"
bash "$QUI/da_fuori_xvfb.sh" "$B"
