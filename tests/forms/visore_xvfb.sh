#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every picture reaches the viewer: a stand-in viewer on PATH that opens its
# file one second after it was started, as a cold viewer does. Fifty results
# runs clicked in a row: fifty pictures read. Then the program ended 0.1 s
# after a run: its picture is still there for the viewer to read. Every
# viewer runs with the ordinary scheduling policy, the ordinary nice value and
# on every processor the program was given.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
source "$(dirname "$0")/../comune/xvfb.sh"
cat >"$LAVORO/bin/xdg-open" <<APRI
#!/bin/sh
f="\${1#file://}"
echo "\$(chrt -p \$\$ | sed -n 's/.*policy: //p') nice \$(awk '{ print \$19 }' /proc/\$\$/stat)" >>"$LAVORO/politiche.txt"
taskset -p \$\$ | sed 's/.*: //' >>"$LAVORO/processori.txt"
( sleep 1; if [ -s "\$f" ] && cat "\$f" >/dev/null 2>&1; then echo letto; else echo "perso \$f"; fi >>"$LAVORO/letti.txt" ) &
APRI
chmod +x "$LAVORO/bin/xdg-open"

letti() { grep -c '^letto$' "$LAVORO/letti.txt" 2>/dev/null || true; }
attendi_letti() {  # waits until the viewers have opened $1 pictures in all
  for _ in $(seq 100); do
    [ "$(wc -l <"$LAVORO/letti.txt" 2>/dev/null || echo 0)" -ge "$1" ] && break
    sleep 0.1
  done
  [ "$(letti)" -eq "$1" ] || fallito "letti $(letti) diagrammi su $1: $(grep -v '^letto$' "$LAVORO/letti.txt" | head -n3)"
}

CARTELLA="$LAVORO/cartella"
mkdir -p "$CARTELLA"
avvia "$CARTELLA"
conferma_generali relazione
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"
SEZIONE="$(stat -c %s "$CAMPIONI/risultati_esempio.html")"
attendi_file "$CARTELLA/relazione.html" "$INTESTAZIONE"

# The first run by the form, then 49 more on the focused button.
conferma_fondazione 1 1 1
for _ in $(seq 49); do xdotool key --delay 0 space; sleep 0.02; done
attendi_file "$CARTELLA/relazione.html" "$((INTESTAZIONE + 50 * SEZIONE))"
attendi_letti 50

# One more run, and the program told to end 0.1 s after its files are on disk.
xdotool key space
attendi_file "$CARTELLA/relazione.html" "$((INTESTAZIONE + 51 * SEZIONE))"
sleep 0.1
kill -TERM "$PID_P"
wait "$PID_P" || true
attendi_letti 51
# The viewer started with the ordinary scheduling policy and this script's
# nice value, not the program's worker threads' batch policy and nice 10.
ATTESA="SCHED_OTHER nice $(awk '{ print $19 }' "/proc/$$/stat")"
[ "$(sort -u "$LAVORO/politiche.txt")" = "$ATTESA" ] ||
  fallito "il visualizzatore è partito con: $(sort -u "$LAVORO/politiche.txt" | tr '\n' ' ')invece di $ATTESA"
# And on the processors the program has, not the writer's narrower set.
PROCESSORI="$(taskset -p "$$" | sed 's/.*: //')"
[ "$(sort -u "$LAVORO/processori.txt")" = "$PROCESSORI" ] ||
  fallito "il visualizzatore è partito sui processori $(sort -u "$LAVORO/processori.txt" | tr '\n' ' ')invece di $PROCESSORI"
echo "51 diagrammi su 51 arrivati al visualizzatore, con la politica ordinaria e tutti i processori"
