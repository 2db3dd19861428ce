#!/usr/bin/env bash
# The window model under wine (tests/comune/modello_finestre.sh), on the
# installed program: a data window minimised on its own and brought back with
# Ctrl+Tab, a message that takes the keyboard. Wine 8 does not pass on a
# program's activation of a window already on the screen, so Ctrl+Tab between
# open windows and the message that comes back are checked on Linux only. Needs WINEPREFIX and DISPLAY, with openbox
# (tests/windows/ambiente_wine.sh). Usage: modello_finestre_wine.sh INSTALLER
set -euo pipefail
INSTALLER="$(realpath "$1")"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
LAVORO="$(mktemp -d)"
trap 'kill "${PID_P:-}" 2>/dev/null || true; rm -rf "$LAVORO"' EXIT
COMUNE="$(cd "$(dirname "$0")/../comune" && pwd)"
source "$COMUNE/guida.sh"
source "$COMUNE/scrivania.sh"
source "$COMUNE/modello_finestre.sh"

wine "$INSTALLER" /S '/D=C:\BoussinesqFinestre' || fallito "l'installazione non è riuscita"
cat >"$LAVORO/avvia.sh" <<'AVVIO'
#!/bin/sh
exec env -u WINEPATH -u QT_PLUGIN_PATH wine 'C:\BoussinesqFinestre\boussinesq.exe'
AVVIO
chmod +x "$LAVORO/avvia.sh"
PROGRAMMA="$LAVORO/avvia.sh"
mkdir -p "$LAVORO/bin" "$LAVORO/cartella"
controlla_modello_finestre "$LAVORO/cartella" si no
wine 'C:\BoussinesqFinestre\Disinstalla.exe' /S
echo "modello delle finestre sotto wine: ridotte da sole, riaperte con Ctrl+Tab, il messaggio ha la tastiera"
