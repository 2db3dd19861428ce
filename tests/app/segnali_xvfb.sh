#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ended by SIGTERM, SIGINT or SIGHUP with results runs still queued for a slow disk,
# the program writes every one of them whole before it goes. Its start-up
# clears the temporary files a killed run left in the working folder, and a
# killed copy's viewer folder in the temporary folder.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
GUASTO="$(realpath "$3")"
source "$(dirname "$0")/../comune/xvfb.sh"
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"
SEZIONE="$(stat -c %s "$CAMPIONI/risultati_esempio.html")"
# At most as many runs as wait for the writer without holding up the window (4), and one more being written.
RUN=5

for segnale in TERM INT HUP; do
  CARTELLA="$LAVORO/cartella-$segnale"
  mkdir -p "$CARTELLA"
  orfano="$CARTELLA/relazione.html.boussinesq-abc12~"
  echo mezzo >"$orfano"
  touch -d '2 hours ago' "$orfano"
  # And the viewer folder of a copy killed two hours ago, in the temporary folder.
  visore="$LAVORO/tmp/boussinesq-abc123"
  mkdir -p "$visore"
  printf 'Cartella delle copie per il visualizzatore di immagini di Boussinesq.\n' >"$visore/boussinesq.cartella"
  echo jpeg >"$visore/intelaiata-1.jpg"
  touch -d '2 hours ago' "$visore"
  # Every sync takes 40 ms: the runs queue up behind the disk. (A sanitizer's
  # runtime would want to come before the fault library: it is told not to mind.)
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$GUASTO" GUASTO_RITARDO_MS=40     avvia "$CARTELLA"
  [ -e "$orfano" ] && { sleep 1; [ -e "$orfano" ] && fallito "il temporaneo orfano non è stato rimosso all'avvio"; }
  [ -e "$visore" ] && { sleep 1; [ -e "$visore" ] && fallito "la cartella del visualizzatore orfana non è stata rimossa all'avvio"; }
  conferma_generali relazione
  attendi_file "$CARTELLA/relazione.html" "$INTESTAZIONE"
  conferma_fondazione 1 1 1
  for _ in $(seq $((RUN - 1))); do xdotool key --delay 0 space; done
  sleep 0.3  # the clicks taken in; the disk still busy with them
  al_segnale="$(stat -c %s "$CARTELLA/relazione.html")"
  [ "$al_segnale" -lt "$((INTESTAZIONE + RUN * SEZIONE))" ] || fallito "SIG$segnale: tutto già scritto prima del segnale"
  kill -"$segnale" "$PID_P"
  wait "$PID_P" || true
  dimensione="$(stat -c %s "$CARTELLA/relazione.html")"
  [ "$dimensione" -eq "$((INTESTAZIONE + RUN * SEZIONE))" ] ||
    fallito "SIG$segnale: il report ha $dimensione byte, non quelli di $RUN sezioni intere"
  avanzi="$(find "$CARTELLA" -name '*.boussinesq-*' -o -name '*.lock' | head -n3)"
  [ -z "$avanzi" ] || fallito "SIG$segnale: rimasti $avanzi"
  echo "SIG$segnale: $RUN sezioni intere su disco, nessun temporaneo"
done
