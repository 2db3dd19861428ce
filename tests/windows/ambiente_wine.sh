# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/windows.sh: a private wine prefix on its own Xvfb display
# with a window manager, as a Windows desktop would be, and removed on exit.
# Its C:\windows\Fonts\arial.ttf is Liberation Sans (Arial's metrics), since
# that is where a Windows machine has Arial. Sets WINEPREFIX and DISPLAY.
VINO="$(mktemp -d)"
trap 'wineserver -k 2>/dev/null || true; termina "${PID_WM:-}"; ferma_xvfb; rm -rf "$VINO"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../comune/schermo.sh"
avvia_xvfb "$VINO"
openbox >"$VINO/openbox.log" 2>&1 &
PID_WM=$!

# wine links the prefix's Documents to the home folder: a scratch one keeps
# the test's reports out of the real one.
mkdir -p "$VINO/casa"
export HOME="$VINO/casa"
export WINEPREFIX="$VINO/prefisso" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko installers: nothing here needs them, and they would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i </dev/null >"$VINO/wineboot.log" 2>&1
wineserver -w
cp /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf "$WINEPREFIX/drive_c/windows/Fonts/arial.ttf"
# A bare prefix has neither Arial nor Windows' interface faces, and falls back
# to a serif face that no Windows user sees: they are Liberation Sans here
# (Arial's metrics), as Arial and Segoe UI are sans on Windows.
for faccia in Arial Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Microsoft Sans Serif"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$faccia" /d "Liberation Sans" /f >/dev/null 2>&1
done
wineserver -w
# One wine server for the whole run instead of one per test program.
wineserver -p </dev/null >/dev/null 2>&1
