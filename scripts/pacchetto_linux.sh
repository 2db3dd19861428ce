#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Linux package, made and checked as CI does: built with Debian's
# hardening flags, packaged by CPack (its dependencies found by
# dpkg-shlibdeps), checked by lintian (no errors), installed with apt-get,
# started from its menu entry on Xvfb and from a terminal, then removed:
# nothing of it may be left but the reports. Leaves the package in
# build-deb/. As root, or with sudo.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" pacchetto
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
B="$RADICE/build-deb"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S "$RADICE" -B "$B" -DCMAKE_BUILD_TYPE=Release -DBOUSSINESQ_TESTS=OFF -DBOUSSINESQ_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$B" -j"$(nproc)"
rm -f "$B"/boussinesq_*.deb
(cd "$B" && cpack -G DEB)
PACCHETTO="$(ls "$B"/boussinesq_*.deb)"
echo "== $(basename "$PACCHETTO"): $(stat -c %s "$PACCHETTO") byte"
dpkg-deb -f "$PACCHETTO" Depends Recommends

echo "== voce del menu e metadati"
desktop-file-validate "$RADICE/app/boussinesq.desktop"
appstreamcli validate --no-net --pedantic "$RADICE/app/it.zelmoro.boussinesq.metainfo.xml"

echo "== lintian"
# Errors fail the run; warnings and notes are printed (the README says why each is left).
lintian --info --display-info --pedantic "$PACCHETTO" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$PACCHETTO" >/dev/null 2>&1 || { lintian "$PACCHETTO"; echo "lintian: errori" >&2; exit 1; }

echo "== installato"
"${SUDO[@]}" apt-get install -y "$PACCHETTO"
mapfile -t INSTALLATI < <(dpkg -L boussinesq | while read -r f; do [ -f "$f" ] && echo "$f"; done)
[ "${#INSTALLATI[@]}" -gt 5 ] || { echo "il pacchetto ha installato ${#INSTALLATI[@]} file" >&2; exit 1; }
REPORT="$(mktemp -d)"
trap 'rm -rf "$REPORT"' EXIT
RESTA="$REPORT" bash "$RADICE/tests/linux/installato_xvfb.sh" "$RADICE/tests/fixture"

echo "== rimosso"
"${SUDO[@]}" apt-get remove --purge -y boussinesq
for f in "${INSTALLATI[@]}"; do
  [ ! -e "$f" ] || { echo "rimasto dopo la rimozione: $f" >&2; exit 1; }
done
[ -z "$(dpkg -l boussinesq 2>/dev/null | grep '^[ir]')" ] || { echo "dpkg ricorda ancora boussinesq" >&2; exit 1; }
ls "$REPORT/casa/Documenti/Boussinesq/relazione.html" "$REPORT/terminale/studio.html" >/dev/null || { echo "i file di stampa non ci sono più" >&2; exit 1; }
echo "pacchetto riuscito: installato, avviato dal menu e da un terminale, rimosso; restano solo i file di stampa"
