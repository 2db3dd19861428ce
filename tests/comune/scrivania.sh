# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that check the desk under a window manager (after
# guida.sh, with PRINCIPALE set): where the data windows open, and where
# their messages stay.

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
# Position in the X server's stacking order, bottom first, of the window
# manager's frame around window $1 (the root's child that holds it). Not
# _NET_CLIENT_LIST_STACKING: fluxbox does not keep it in stacking order.
cornice_radice() {
  local w="$1" p radice
  radice="$(xwininfo -root | awk '/Window id:/{print $4}')"
  while p="$(xwininfo -id "$w" -tree | awk '/Parent window id:/{print $4}')"; [ -n "$p" ] && [ "$p" != "$radice" ]; do
    w="$p"
  done
  printf '0x%x' "$w"
}
posizione() {  # xwininfo lists the top-most first
  xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | tac |
    awk -v id="$(cornice_radice "$1")" 'tolower($0) == id {print NR}'
}

# Sets MENU to the main window's menu bar, "x y w h": from the top of its
# client area to where its cascades open; and LARGHEZZA, ALTEZZA to its client area.
misura_barra_dei_menu() {
  local mx my basso prima
  read -r mx my LARGHEZZA ALTEZZA < <(geometria "$PRINCIPALE")
  xdotool windowfocus --sync "$PRINCIPALE"
  prima="$(finestre_programma)"
  xdotool mousemove --window "$PRINCIPALE" 30 10 click 1
  read -r _ basso _ _ < <(geometria "$(menu_aperto "$prima")")
  xdotool key Escape
  sleep 0.3
  MENU="$mx $my $LARGHEZZA $((basso - my))"
  [ $((basso - my)) -gt 5 ] || fallito "barra dei menu non trovata ($MENU)"
}

controlla_finestre_dati() {  # the open data windows against the menu bar and each other
  local angoli="" w c
  for w in $(xdotool search --onlyvisible --name 'Inserimento dati' | sort -n); do
    c="$(cornice "$w")"
    ! si_toccano "$c" "$MENU" || fallito "la finestra $w ($c) copre la barra dei menu ($MENU)"
    case "$angoli" in *"|${c% * *}|"*) fallito "due finestre nello stesso angolo (${c% * *})" ;; esac
    angoli="$angoli|${c% * *}|"
  done
}

# A refusal's message over the general data window $1 (NOME FILE left
# empty), then a real click on a free part of the main window: the message,
# and the window it belongs to, stay above the main window. Closes the message.
rifiuto_resta_sopra() {
  local generali="$1" avviso
  xdotool windowactivate --sync "$generali"
  xdotool mousemove --window "$generali" 600 380
  sleep 0.3
  xdotool key ctrl+a BackSpace Tab Tab Tab Tab space
  avviso="$(finestra 'NOME FILE non valido')"
  sleep 0.3
  xdotool mousemove --window "$PRINCIPALE" $((LARGHEZZA - 40)) $((ALTEZZA - 60)) click 1
  sleep 0.8
  [ "$(posizione "$avviso")" -gt "$(posizione "$PRINCIPALE")" ] ||
    fallito "il messaggio è finito sotto la finestra principale"
  [ "$(posizione "$generali")" -gt "$(posizione "$PRINCIPALE")" ] ||
    fallito "la finestra del messaggio è finita sotto la finestra principale"
  xdotool windowactivate --sync "$avviso"
  xdotool key Return
  sleep 0.3
}
