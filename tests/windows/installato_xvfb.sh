#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows package as a user gets it: the installer run silently under wine,
# then the installed program started from the folder its shortcut starts it
# in and driven through the menus and both windows with real input events.
# The report must equal the Linux one but for the line break (CRLF), and
# intelaiata.jpg must be a 600 x 600 JPEG. Needs WINEPREFIX and DISPLAY
# (tests/windows/ambiente_wine.sh). A screenshot of the main window goes to
# ARTEFATTI. Usage: installato_xvfb.sh INSTALLER FIXTURE ARTEFATTI
set -euo pipefail
INSTALLER="$(realpath "$1")"
CAMPIONI="$(realpath "$2")"
ARTEFATTI="$(realpath -m "$3")"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
mkdir -p "$ARTEFATTI"
LAVORO="$(mktemp -d)"
trap 'termina "${PID_P:-}"; rm -rf "$LAVORO"' EXIT
COMUNE="$(cd "$(dirname "$0")/../comune" && pwd)"
source "$COMUNE/guida.sh"

C="$WINEPREFIX/drive_c"
wine "$INSTALLER" /S '/D=C:\Boussinesq' || fallito "l'installazione non è riuscita"
for f in boussinesq.exe boussinesq-calcola.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
  libwinpthread-1.dll platforms/qwindows.dll imageformats/qjpeg.dll imageformats/qgif.dll \
  styles/qwindowsvistastyle.dll Disinstalla.exe LEGGIMI.txt licenze/LEGGIMI.txt licenze/LGPL-3.txt \
  licenze/GPL-3.txt licenze/GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt licenze/winpthreads.txt guida/guida.html \
  guida/schermate/principale.png guida/schermate/dati_generali.png guida/schermate/dati_fondazione.png \
  guida/schermate/diagramma.png; do
  [ -f "$C/Boussinesq/$f" ] || fallito "non installato: $f"
done
for f in LGPL-3 GPL-3 GCC-RUNTIME-LIBRARY-EXCEPTION-3.1 winpthreads; do
  grep -q "licenze.$f.txt" "$C/Boussinesq/LEGGIMI.txt" || fallito "LEGGIMI.txt non dice che cosa copre licenze\\$f.txt"
done
# Shipped without debug sections.
for f in boussinesq.exe boussinesq-calcola.exe libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Qt6Core.dll; do
  ! x86_64-w64-mingw32-objdump -h "$C/Boussinesq/$f" | grep -q '\.debug_' || fallito "$f ha ancora le sezioni di debug"
done
MENU="$(find "$C" -path '*Start Menu/Programs/Boussinesq/Boussinesq.lnk' | head -n1)"
[ -n "$MENU" ] || fallito "nessuna voce nel menu Start"
GUIDA_MENU="$(find "$C" -path '*Start Menu/Programs/Boussinesq/Guida di Boussinesq.lnk' | head -n1)"
[ -n "$GUIDA_MENU" ] || fallito "la guida non è nel menu Start"
# The shortcut starts the program in its own folder, whatever the user's profile:
# its working folder is one of the link's UTF-16 strings, whole.
stringhe_lnk() { perl -0777 -ne 'while (/((?:[\x20-\x7e]\x00){3,})/g) { ($s = $1) =~ s/\x00//g; print "$s\n" }' "$1"; }
stringhe_lnk "$MENU" | grep -qx 'C:\\Boussinesq' ||
  fallito "il collegamento non parte dalla cartella del programma: $(stringhe_lnk "$MENU" | tr '\n' ' ')"
! stringhe_lnk "$MENU" | grep -q 'Documents' || fallito "il collegamento porta la cartella Documenti di chi ha installato"
# The link keeps its target a name at a time: the guide's file, in the folder "guida".
stringhe_lnk "$GUIDA_MENU" | grep -qx 'guida' && stringhe_lnk "$GUIDA_MENU" | grep -qx 'guida\.html' ||
  fallito "la voce della guida non apre guida.html: $(stringhe_lnk "$GUIDA_MENU" | tr '\n' ' ')"

# Started as the shortcut does: from its working folder, with nothing of the
# build on the search path.
cat >"$LAVORO/avvia.sh" <<'AVVIO'
#!/bin/sh
exec env -u WINEPATH -u QT_PLUGIN_PATH wine 'C:\Boussinesq\boussinesq.exe'
AVVIO
chmod +x "$LAVORO/avvia.sh"
PROGRAMMA="$LAVORO/avvia.sh"
mkdir -p "$LAVORO/bin"
# Started in its own folder, it works in the user's Documents\Boussinesq, made for it.
avvia "$C/Boussinesq"
sleep 1
DOCUMENTI="$(find -L "$C/users" -maxdepth 3 -type d -path '*/Documents/Boussinesq' | head -n1)"
[ -n "$DOCUMENTI" ] || fallito "il programma non ha creato la cartella Documenti\\Boussinesq"
import -window root "$ARTEFATTI/finestra-principale-wine.png" 2>/dev/null ||
  echo "(schermata non salvata)" >&2

cd "$DOCUMENTI"
conferma_generali relazione
tr_crlf() { perl -pe 's/\n/\r\n/g' "$1"; }
tr_crlf "$CAMPIONI/intestazione.html" >"$LAVORO/intestazione.html"
INTESTAZIONE="$(stat -c %s "$LAVORO/intestazione.html")"
attendi_file relazione.html "$INTESTAZIONE"
cmp relazione.html "$LAVORO/intestazione.html" || fallito "intestazione diversa da quella di Linux (salvo CRLF)"

conferma_fondazione 1 1 1
tr_crlf "$CAMPIONI/risultati_esempio.html" >"$LAVORO/risultati.html"
attendi_file relazione.html "$((INTESTAZIONE + $(stat -c %s "$LAVORO/risultati.html")))"
cat "$LAVORO/intestazione.html" "$LAVORO/risultati.html" | cmp relazione.html - ||
  fallito "report diverso da quello di Linux (salvo CRLF)"
[ "$(identify -format '%m %w %h' intelaiata.jpg 2>/dev/null)" = "JPEG 600 600" ] ||
  fallito "intelaiata.jpg non è un JPEG 600 x 600"
import -window root "$ARTEFATTI/dopo-il-calcolo-wine.png" 2>/dev/null || true
# A bare prefix has no image viewer: the program says so, and the message,
# modal to the window chain, is closed before the menus can be used again.
for _ in $(seq 30); do
  AVVISO="$(xdotool search --onlyvisible --name 'Diagramma non mostrato' 2>/dev/null | head -n1 || true)"
  [ -n "$AVVISO" ] && break
  sleep 0.1
done
if [ -n "$AVVISO" ]; then
  xdotool windowfocus --sync "$AVVISO"
  xdotool key Return
  sleep 0.5
fi

# The desk as on Linux: a new data window keeps off the menu bar and off the
# others, and a refusal's message stays above the main window when it is clicked.
source "$COMUNE/scrivania.sh"
misura_barra_dei_menu
scegli 0 Down
sleep 1
controlla_finestre_dati
# Listed in the task bar and Alt+Tab, as Windows lists an owned window with WS_EX_APPWINDOW.
! xprop -id "$(finestra 'Inserimento dati generali')" _NET_WM_STATE | grep -q SKIP_TASKBAR ||
  fallito "la finestra dei dati generali non è nella barra delle applicazioni"
rifiuto_resta_sopra "$(finestra 'Inserimento dati generali')"
import -window root "$ARTEFATTI/messaggio-sopra-wine.png" 2>/dev/null || true
esci

# The command-line program, installed beside it, writes the same report from a console.
mkdir -p "$LAVORO/riga"
(cd "$LAVORO/riga" && env -u WINEPATH -u QT_PLUGIN_PATH wine 'C:\Boussinesq\boussinesq-calcola.exe' \
  --nome riga --base 1 --ammorsamento 1 --tensione 1) || fallito "boussinesq-calcola non è riuscito"
cat "$LAVORO/intestazione.html" "$LAVORO/risultati.html" | cmp "$LAVORO/riga/riga.html" - ||
  fallito "il report di boussinesq-calcola è diverso da quello di Linux (salvo CRLF)"
cmp "$LAVORO/riga/intelaiata.jpg" "$DOCUMENTI/intelaiata.jpg" ||
  fallito "il diagramma di boussinesq-calcola è diverso da quello delle finestre"

# The uninstaller removes the program and never the user's reports.
wine "$C/Boussinesq/Disinstalla.exe" /S
# It runs on from a copy of itself: wait for what it removes last.
for _ in $(seq 100); do [ ! -e "$C/Boussinesq" ] && [ ! -e "$MENU" ] && break; sleep 0.2; done
[ ! -e "$C/Boussinesq" ] || fallito "la disinstallazione ha lasciato: $(find "$C/Boussinesq" | tr '\n' ' ')"
[ ! -e "$MENU" ] || fallito "la disinstallazione ha lasciato la voce del menu Start"
[ -f "$DOCUMENTI/relazione.html" ] || fallito "la disinstallazione ha tolto il report dell'utente"
echo "programma installato sotto wine: percorso completo riuscito"
