#!/usr/bin/env bash
# The data windows and their messages as a window manager (openbox) shows
# them, on a screen of RISOLUZIONE: no data window covers the main window's
# menu bar, no two open ones share their top-left corner, and a message that
# blocks the main window stays above it when the user clicks the main window.
set -euo pipefail
PROGRAMMA="$(realpath "$1")"
source "$(dirname "$0")/../comune/xvfb.sh"
openbox >"$LAVORO/openbox.log" 2>&1 &
PID_WM=$!
trap 'kill "${PID_P:-}" "${PID_WM:-}" "${PID_XVFB:-}" 2>/dev/null || true; rm -rf "$LAVORO"' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

# "x y w h" of a window's client area, on the screen.
geometria() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
# "x y w h" of the window with the window manager's frame around it.
cornice() {
  local x y w h s l=0 r=0 t=0 b=0
  read -r x y w h < <(geometria "$1")
  s="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)"
  [ -n "$s" ] && read -r l r t b <<<"$s"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
si_toccano() {  # two rectangles "x y w h" overlap
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$1"
  read -r bx by bw bh <<<"$2"
  [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
# Position in the window manager's stacking order, bottom first.
posizione() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr , '\n' |
    awk -v id="$(printf '0x%x' "$1")" 'tolower($0) == id {print NR}'
}

CARTELLA="$LAVORO/cartella"
mkdir -p "$CARTELLA"
avvia "$CARTELLA"

# The menu bar runs from the top of the main window's client area to where its cascades open.
read -r mx my mw mh < <(geometria "$PRINCIPALE")
xdotool windowfocus --sync "$PRINCIPALE"
prima="$(finestre_programma)"
xdotool mousemove --window "$PRINCIPALE" 30 10 click 1
read -r _ basso _ _ < <(geometria "$(menu_aperto "$prima")")
xdotool key Escape
sleep 0.3
MENU="$mx $my $mw $((basso - my))"
[ $((basso - my)) -gt 5 ] || fallito "barra dei menu non trovata ($MENU)"

controlla() {  # the open data windows against the menu bar and each other
  local angoli="" w c
  for w in $(xdotool search --onlyvisible --name 'Inserimento dati' | sort -n); do
    c="$(cornice "$w")"
    ! si_toccano "$c" "$MENU" || fallito "la finestra $w ($c) copre la barra dei menu ($MENU)"
    case "$angoli" in *"|${c% * *}|"*) fallito "due finestre nello stesso angolo (${c% * *})" ;; esac
    angoli="$angoli|${c% * *}|"
  done
}

scegli 0 Down
GENERALI="$(finestra 'Inserimento dati generali')"
sleep 0.5
controlla
scegli 1
finestra 'Inserimento dati fondazione' >/dev/null
sleep 0.5
controlla
scegli 0 Down
sleep 0.5
controlla

# A refusal: NOME FILE left empty.
xdotool windowactivate --sync "$GENERALI"
xdotool mousemove --window "$GENERALI" 600 380
sleep 0.3
xdotool key Tab Tab Tab Tab space
AVVISO="$(finestra 'NOME FILE non valido')"
sleep 0.3
# A real click on a free part of the main window.
xdotool mousemove --window "$PRINCIPALE" $((mw - 40)) $((mh - 60)) click 1
sleep 0.8
[ "$(posizione "$AVVISO")" -gt "$(posizione "$PRINCIPALE")" ] ||
  fallito "il messaggio è finito sotto la finestra principale: $(xprop -root _NET_CLIENT_LIST_STACKING)"
[ "$(posizione "$GENERALI")" -gt "$(posizione "$PRINCIPALE")" ] ||
  fallito "la finestra del messaggio è finita sotto la finestra principale"
xdotool windowactivate --sync "$AVVISO"
xdotool key Return
sleep 0.3
esci
echo "finestre e messaggi sopra la finestra principale ($RISOLUZIONE)"
