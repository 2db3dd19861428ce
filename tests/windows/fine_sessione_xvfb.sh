#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A logoff while results runs still wait for a slow disk: the installed
# program, under wine, is sent WM_QUERYENDSESSION and WM_ENDSESSION and then
# killed at once, as Windows ends it. Every queued run must be on disk by then.
# The slow disk is the fault library, preloaded into wine, whose file syncs are
# the program's FlushFileBuffers. Needs WINEPREFIX and DISPLAY
# (tests/windows/ambiente_wine.sh). Usage: fine_sessione_xvfb.sh INSTALLER FIXTURE
set -euo pipefail
INSTALLER="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
QUI="$(cd "$(dirname "$0")" && pwd)"
LAVORO="$(mktemp -d)"
trap 'termina "${PID_P:-}"; rm -rf "$LAVORO"' EXIT
source "$QUI/../comune/guida.sh"
TITOLO='CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ'
RUN=5  # as many as wait for the writer without holding up the window, and one being written

g++ -O2 -shared -fPIC -o "$LAVORO/guasto.so" "$QUI/../guasti/guasto.cpp" -ldl
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$LAVORO/fine_sessione.exe" "$QUI/fine_sessione.c"
wine "$INSTALLER" /S '/D=C:\BoussinesqSessione' || fallito "l'installazione non è riuscita"

tr_crlf() { perl -pe 's/\n/\r\n/g' "$1"; }
INTESTAZIONE="$(tr_crlf "$CAMPIONI/intestazione.html" | wc -c)"
SEZIONE="$(tr_crlf "$CAMPIONI/risultati_esempio.html" | wc -c)"

# Every sync takes 600 ms: the runs queue up behind the disk.
cat >"$LAVORO/avvia.sh" <<AVVIO
#!/bin/sh
exec env -u WINEPATH -u QT_PLUGIN_PATH LD_PRELOAD="$LAVORO/guasto.so" GUASTO_RITARDO_MS=600 \
  wine 'C:\BoussinesqSessione\boussinesq.exe'
AVVIO
chmod +x "$LAVORO/avvia.sh"
PROGRAMMA="$LAVORO/avvia.sh"
mkdir -p "$LAVORO/bin" "$LAVORO/cartella"
avvia "$LAVORO/cartella"
cd "$LAVORO/cartella"
conferma_generali relazione
attendi_file relazione.html "$INTESTAZIONE"
conferma_fondazione 1 1 1
for _ in $(seq $((RUN - 1))); do xdotool key --delay 0 space; done
# The program runs on a wine server of its own, found through its TMPDIR (guida.sh's avvia).
risposta="$(TMPDIR="$LAVORO/tmp" wine "$LAVORO/fine_sessione.exe" "$TITOLO" relazione.html | tr -d '\r')" ||
  fallito "la fine della sessione non è andata: $risposta"
kill -KILL "$PID_P"
wait "$PID_P" 2>/dev/null || true
read -r attesa al_logoff <<<"$risposta"
[ "$al_logoff" -lt "$((INTESTAZIONE + RUN * SEZIONE))" ] || fallito "tutto già scritto prima della fine della sessione"
dimensione="$(stat -c %s relazione.html)"
[ "$dimensione" -eq "$((INTESTAZIONE + RUN * SEZIONE))" ] ||
  fallito "il report ha $dimensione byte, non quelli di $RUN sezioni intere (al momento della fine: $al_logoff)"
avanzi="$(find . -name '*.boussinesq-*' -o -name '*.lock' | head -n3)"
[ -z "$avanzi" ] || fallito "rimasti $avanzi"
wine 'C:\BoussinesqSessione\Disinstalla.exe' /S
echo "fine della sessione sotto wine: $RUN sezioni intere su disco, risposta in $attesa ms"
