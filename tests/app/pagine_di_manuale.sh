#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages, Italian and English, as man reads them: no warning from
# groff, a NAME line whatis can index, no English hyphenation in the Italian
# ones, and every option of the companion's --help in both of its pages.
set -uo pipefail
RADICE="$(realpath "$1")"
CALCOLA="$(realpath "$2")"
fallito() { echo "FALLITO: $*" >&2; exit 1; }
for pagina in app/boussinesq.1 app/boussinesq.en.1 calcola/boussinesq-calcola.1 calcola/boussinesq-calcola.en.1; do
  f="$RADICE/$pagina"
  avvisi="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$f" 2>&1 >/dev/null)"
  [ -z "$avvisi" ] || fallito "$pagina: $avvisi"
  lexgrog "$f" >/dev/null || fallito "$pagina: nessuna riga NOME per whatis"
done
for pagina in app/boussinesq.1 calcola/boussinesq-calcola.1; do
  # Hyphenation by English rules cuts Italian words wrong ("sec-ondo"): none at all.
  grep -qx '\.nh' "$RADICE/$pagina" || fallito "$pagina: la sillabazione inglese non è spenta"
  testo="$(LC_ALL=C.UTF-8 MANWIDTH=60 man -E UTF-8 -l "$RADICE/$pagina" 2>/dev/null)"
  ! grep -q '[[:alpha:]]‐$' <<<"$testo" || fallito "$pagina: parole spezzate a fine riga"
done
for opzione in $(LC_ALL=C.UTF-8 "$CALCOLA" --help | grep -o '^  \(-h, \)\?--[a-z-]*' | sed 's/.*--/--/'); do
  for pagina in calcola/boussinesq-calcola.1 calcola/boussinesq-calcola.en.1; do
    grep -q "^\.B[IR]\? .*$(sed 's/-/\\\\-/g' <<<"$opzione")\b" "$RADICE/$pagina" ||
      fallito "$pagina: manca $opzione"
  done
done
echo "pagine di manuale senza avvisi, con tutte le opzioni"
