#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both Windows programs carry an application manifest: made for Windows 10
# and 11, aware of long paths, with the common controls' version 6. Then the
# companion, under wine, writes a report whose path is over 260 characters. Needs WINEPREFIX and DISPLAY (tests/windows/ambiente_wine.sh).
# Usage: manifesto.sh BUILD_DIR
set -euo pipefail
B="$(realpath "$1")"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
QUI="$(cd "$(dirname "$0")" && pwd)"
LAVORO="$(mktemp -d)"
trap 'rm -rf "$LAVORO"' EXIT
fallito() { echo "FALLITO: $*" >&2; exit 1; }
# A Unix path in Windows form: a wine that could not answer fails here, saying so,
# not later with an empty path.
finestre() {
  local w
  w="$(winepath -w "$1" 2>"$LAVORO/winepath.err")" && [[ "$w" == [A-Za-z]:\\* ]] ||
    fallito "winepath non ha tradotto «$1»: «$w» $(cat "$LAVORO/winepath.err")"
  printf '%s' "$w"
}
x86_64-w64-mingw32-gcc-posix -municode -O2 -o "$LAVORO/manifesto.exe" "$QUI/manifesto.c"
for programma in boussinesq.exe boussinesq-calcola.exe; do
  percorso="$(finestre "$B/$programma")"
  wine "$LAVORO/manifesto.exe" "$percorso" >"$LAVORO/$programma.manifest" 2>"$LAVORO/errori" ||
    fallito "$programma: $(cat "$LAVORO/errori")"
  m="$(tr -d '\r' <"$LAVORO/$programma.manifest")"
  grep -q '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' <<<"$m" ||
    fallito "$programma: il manifesto non dichiara i percorsi lunghi"
  grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' <<<"$m" ||
    fallito "$programma: il manifesto non dichiara Windows 10 e 11"
  grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$m" ||
    fallito "$programma: il manifesto non chiede i controlli comuni 6"
  ! grep -q 'dpiAware' <<<"$m" || fallito "$programma: il manifesto fissa i DPI, che Qt imposta da sé"
  echo "$programma: manifesto presente"
done

# A working folder can be no longer than 259 characters (on Windows and under
# wine alike); a file in it can, and the program's temporary files are longer
# than the report's name: a folder of 230 characters, a report of 270.
cartella="$(finestre "$LAVORO")"
lunga="$LAVORO"
while [ "$(( ${#cartella} + ${#lunga} - ${#LAVORO} ))" -lt 200 ]; do lunga="$lunga/cartella-di-progetto"; done
lunga="$lunga/$(printf 'x%.0s' $(seq $((230 - ${#cartella} - ${#lunga} + ${#LAVORO} - 1))))"
mkdir -p "$lunga"
nome="relazione-di-calcolo-della-fondazione-nastriforme"
compagno="$(finestre "$B/boussinesq-calcola.exe")"
(cd "$lunga" && env -u QT_PLUGIN_PATH wine "$compagno" --nome "$nome" --base 1 \
  --ammorsamento 1 --tensione 1 >"$LAVORO/uscita" 2>&1) || fallito "percorso lungo: $(cat "$LAVORO/uscita")"
# Its Windows path's length (winepath itself stops at 260).
lunghezza=$(( ${#cartella} + ${#lunga} - ${#LAVORO} + 1 + ${#nome} + 5 ))
[ "$lunghezza" -gt 260 ] || fallito "la prova vuole un percorso oltre 260 caratteri, non $lunghezza"
[ -s "$lunga/$nome.html" ] || fallito "percorso lungo: nessun report in $lunga"
echo "boussinesq-calcola: report scritto, un percorso di $lunghezza caratteri"
