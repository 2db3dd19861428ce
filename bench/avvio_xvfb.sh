#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the real program beside a baseline program: from process
# start until its main window is mapped on an X server (Xvfb). The two start in
# turn, pair by pair, so the ratio holds while the machine's speed drifts; the
# medians of both, the median of the pairs' ratios, and each one's resident
# memory once its window is up.
# Usage: bench/avvio_xvfb.sh build/app/boussinesq build/bench/finestra_minima [PAIRS]
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
BASE="$(realpath "$2")"
N="${3:-15}"
source "$(dirname "$0")/../tests/comune/xvfb.sh"
cd "$LAVORO"

# Prints the milliseconds until $1's first top-level window is mapped; leaves its resident memory in RSS.
avvio() {
  # The root window's MapNotify is the moment a top-level window appears.
  rm -f "$LAVORO/eventi"
  mkfifo "$LAVORO/eventi"
  xev -root -event substructure >"$LAVORO/eventi" 2>/dev/null &
  PID_EV=$!
  exec {EVENTI}<"$LAVORO/eventi"
  sleep 0.3  # xev listening before the program starts
  local inizio fine
  inizio=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  PID_P=$!
  timeout 15 grep -m1 -q MapNotify <&"$EVENTI" || fallito "nessuna finestra entro 15 s"
  fine=$(date +%s%N)
  kill "$PID_EV" 2>/dev/null || true
  exec {EVENTI}<&-
  sleep 0.3
  RSS=$(awk '/VmRSS/ {print $2}' "/proc/$PID_P/status")
  kill "$PID_P"
  wait "$PID_P" 2>/dev/null || true
  TEMPO=$(((fine - inizio) / 1000))  # microseconds
}

: >"$LAVORO/coppie"
for _ in $(seq "$N"); do
  avvio "$PROGRAMMA"; t_p=$TEMPO; rss_p=$RSS
  avvio "$BASE"; t_b=$TEMPO; rss_b=$RSS
  echo "$t_p $t_b" >>"$LAVORO/coppie"
done
mediana() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
printf 'avvio del programma: mediana %.1f ms su %d prove\n' "$(cut -d' ' -f1 "$LAVORO/coppie" | mediana | awk '{print $1 / 1000}')" "$N"
printf 'avvio della finestra minima: mediana %.1f ms\n' "$(cut -d' ' -f2 "$LAVORO/coppie" | mediana | awk '{print $1 / 1000}')"
printf 'rapporto programma / minima, coppia per coppia: mediana %.2f (min %.2f, max %.2f)\n' \
  "$(awk '{print $1 / $2}' "$LAVORO/coppie" | mediana)" \
  "$(awk '{print $1 / $2}' "$LAVORO/coppie" | sort -g | head -n1)" \
  "$(awk '{print $1 / $2}' "$LAVORO/coppie" | sort -g | tail -n1)"
echo "memoria residente con la finestra aperta: programma $((rss_p / 1024)) MB, minima $((rss_b / 1024)) MB"
