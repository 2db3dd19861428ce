#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux package, made and checked as CI does: built from the Debian
# source package by scripts/pacchetto_debian.sh (an ordinary user, only the
# Build-Depends, lintian without errors or warnings), then, a separate step
# with the test tools, installed with apt-get, started from its menu entry on
# Xvfb and from a terminal, and removed: nothing of it may be left but the
# reports. As root, or with sudo.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/pacchetto_debian.sh"
bash "$RADICE/scripts/dipendenze.sh" pacchetto
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
PACCHETTO="$(ls "$RADICE"/build-debian/boussinesq_*_"$(dpkg --print-architecture)".deb)"
echo "== $(basename "$PACCHETTO"): $(stat -c %s "$PACCHETTO") byte"
dpkg-deb -f "$PACCHETTO" Depends Recommends

echo "== voce del menu e metadati"
desktop-file-validate "$RADICE/app/boussinesq.desktop"
appstreamcli validate --no-net --pedantic "$RADICE/app/it.zelmoro.boussinesq.metainfo.xml"

echo "== installato"
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y "$PACCHETTO"
mapfile -t INSTALLATI < <(dpkg -L boussinesq | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ "${#INSTALLATI[@]}" -gt 5 ] || { echo "il pacchetto ha installato ${#INSTALLATI[@]} file" >&2; exit 1; }
for f in /usr/share/doc/boussinesq/guida/guida.html /usr/share/doc/boussinesq/guida/schermate/dati_fondazione.png \
  /usr/share/man/it/man1/boussinesq-calcola.1.gz /usr/share/man/man1/boussinesq-calcola.1.gz; do
  [ -f "$f" ] || { echo "non installato: $f" >&2; exit 1; }
done
REPORT="$(mktemp -d)"
trap 'rm -rf "$REPORT"' EXIT
RESTA="$REPORT" bash "$RADICE/tests/linux/installato_xvfb.sh" "$RADICE/tests/fixture"

echo "== rimosso"
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 remove --purge -y boussinesq
for f in "${INSTALLATI[@]}"; do
  [ ! -e "$f" ] || { echo "rimasto dopo la rimozione: $f" >&2; exit 1; }
done
[ -z "$(dpkg -l boussinesq 2>/dev/null | grep '^[ir]')" ] || { echo "dpkg ricorda ancora boussinesq" >&2; exit 1; }
ls "$REPORT/casa/Documenti/Boussinesq/relazione.html" "$REPORT/terminale/studio.html" >/dev/null || { echo "i file di stampa non ci sono più" >&2; exit 1; }
echo "pacchetto riuscito: installato, avviato dal menu e da un terminale, rimosso; restano solo i file di stampa"
