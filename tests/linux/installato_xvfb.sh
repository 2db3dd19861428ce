#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it, on a machine where it is installed
# (as root: scripts/pacchetto_linux.sh installs it first): the installed
# program started as the desktop's menu starts it (its entry's Exec line, run
# from the home folder, split into words as a launcher does, no shell), driven
# through both windows with real input events; its first report must land in
# the documents folder's Boussinesq. Then the installed command-line program
# once, from a terminal's folder. Both are left in RESTA, when given.
# Usage: installato_xvfb.sh FIXTURE
set -euo pipefail
CAMPIONI="$(realpath "$1")"
COMUNE="$(cd "$(dirname "$0")/../comune" && pwd)"
source "$COMUNE/xvfb.sh"
openbox >"$LAVORO/openbox.log" 2>&1 &
PID_WM=$!
trap 'termina "${PID_P:-}" "${PID_WM:-}"; ferma_xvfb; rm -rf "$LAVORO"' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

VOCE=/usr/share/applications/boussinesq.desktop
[ -f "$VOCE" ] || fallito "il pacchetto non ha installato $VOCE"
ESEGUI="$(sed -n 's/^Exec=//p' "$VOCE")"
read -r -a PAROLE <<<"$ESEGUI"
# A user of their own, with an Italian desktop's documents folder.
CASA="${RESTA:-$LAVORO}/casa"
mkdir -p "$CASA/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Documenti"\n' >"$CASA/.config/user-dirs.dirs"
mkdir -p "$LAVORO/tmp"
(cd "$CASA" && env -u XDG_CONFIG_HOME HOME="$CASA" TMPDIR="$LAVORO/tmp" PATH="$LAVORO/bin:$PATH" "${PAROLE[@]}") \
  >>"$LAVORO/programma.log" 2>&1 &
PID_P=$!
PRINCIPALE="$(finestra 'CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ')"
sleep 0.5
conferma_generali relazione
DOCUMENTI="$CASA/Documenti/Boussinesq"
INTESTAZIONE="$(stat -c %s "$CAMPIONI/intestazione.html")"
SEZIONE="$(stat -c %s "$CAMPIONI/risultati_esempio.html")"
attendi_file "$DOCUMENTI/relazione.html" "$INTESTAZIONE"
conferma_fondazione 1 1 1
attendi_file "$DOCUMENTI/relazione.html" "$((INTESTAZIONE + SEZIONE))"
cmp <(tail -c "$SEZIONE" "$DOCUMENTI/relazione.html") "$CAMPIONI/risultati_esempio.html" ||
  fallito "la sezione scritta dal programma installato non è quella attesa"
[ -f "$DOCUMENTI/intelaiata.jpg" ] || fallito "intelaiata.jpg non è nei documenti"
[ -z "$(ls -A "$CASA" | grep -v -e '^Documenti$' -e '^\.config$' -e '^\.cache$' -e '^\.local$' || true)" ] ||
  fallito "scritto nella cartella personale: $(ls -A "$CASA")"
esci
echo "dal menu: il primo file di stampa è in $DOCUMENTI"

# From a terminal, the command-line program writes where it is started.
TERMINALE="${RESTA:-$LAVORO}/terminale"
mkdir -p "$TERMINALE"
(cd "$TERMINALE" && HOME="$CASA" boussinesq-calcola --nome studio --base 1 --ammorsamento 1 --tensione 1 --silenzioso) ||
  fallito "boussinesq-calcola installato non ha scritto"
cmp "$TERMINALE/studio.html" <(cat "$CAMPIONI/intestazione.html" "$CAMPIONI/risultati_esempio.html") ||
  fallito "studio.html del programma installato non è quello atteso"
echo "da un terminale: boussinesq-calcola ha scritto in $TERMINALE"
