#!/usr/bin/env bash
# Start-up time of the real program: from process start until its main window
# is mapped on an X server (Xvfb), median of N runs; and its resident memory
# once the window is up. Usage: bench/avvio_xvfb.sh build/app/boussinesq [N]
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
N="${2:-15}"
source "$(dirname "$0")/../tests/comune/xvfb.sh"
cd "$LAVORO"

tempi=()
rss=0
for _ in $(seq "$N"); do
  # The root window's MapNotify is the moment a top-level window appears.
  rm -f "$LAVORO/eventi"
  mkfifo "$LAVORO/eventi"
  xev -root -event substructure >"$LAVORO/eventi" 2>/dev/null &
  PID_EV=$!
  exec {EVENTI}<"$LAVORO/eventi"
  sleep 0.3  # xev listening before the program starts
  inizio=$(date +%s%N)
  "$PROGRAMMA" >/dev/null 2>&1 &
  PID_P=$!
  timeout 15 grep -m1 -q MapNotify <&"$EVENTI" || fallito "nessuna finestra entro 15 s"
  fine=$(date +%s%N)
  kill "$PID_EV" 2>/dev/null || true
  exec {EVENTI}<&-
  tempi+=($(((fine - inizio) / 1000000)))
  sleep 0.3
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$PID_P/status")
  kill "$PID_P"
  wait "$PID_P" 2>/dev/null || true
done
ordinati=($(printf '%s\n' "${tempi[@]}" | sort -n))
echo "avvio: mediana ${ordinati[$((N / 2))]} ms su $N prove (min ${ordinati[0]}, max ${ordinati[$((N - 1))]})"
echo "memoria residente con la finestra aperta: $((rss / 1024)) MB"
