#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop program where there is no display (over ssh, under cron): --help
# and --version answered, and a start says in Italian why it cannot, status 1.
set -uo pipefail
PROGRAMMA="$(realpath "$1")"
LAVORO="$(mktemp -d)"
trap 'rm -rf "$LAVORO"' EXIT
cd "$LAVORO"
fallito() { echo "FALLITO: $*" >&2; exit 1; }
senza() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TMPDIR="$LAVORO" "$@"; }

for chiesto in --help -h; do
  uscita="$(senza "$PROGRAMMA" "$chiesto" 2>errore.txt)" || fallito "$chiesto: stato $?"
  [[ "$uscita" == "Uso: boussinesq [--help | --version]"* ]] || fallito "$chiesto: «$uscita»"
  [ ! -s errore.txt ] || fallito "$chiesto: $(cat errore.txt)"
done
[ "$(senza "$PROGRAMMA" --version)" = "boussinesq 1.0" ] || fallito "--version"

for schermo in "" "DISPLAY=:97531"; do
  stato=0
  senza $schermo "$PROGRAMMA" >uscita.txt 2>errore.txt || stato=$?
  [ "$stato" -eq 1 ] || fallito "senza schermo ($schermo): stato $stato"
  grep -q "^boussinesq: impossibile aprire lo schermo" errore.txt || fallito "senza schermo: $(cat errore.txt)"
  ! grep -qi "reinstall\|abort" errore.txt || fallito "il messaggio di Qt in inglese: $(cat errore.txt)"
done
[ "$(ls -A | sort | tr '\n' ' ')" = "errore.txt uscita.txt " ] || fallito "file lasciati: $(ls -A)"
echo "senza schermo: detto in italiano, stato 1; --help e --version risposti"
