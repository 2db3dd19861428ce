# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window-model tests (after guida.sh and scrivania.sh, on a
# display with a window manager): controlla_modello_finestre FOLDER
# drives the program started in FOLDER with real key events. A data window is
# minimised on its own and reached again from the keyboard (Ctrl+Tab); the
# menu bar is reached with F10 and with Alt;
# a message over it takes the keyboard and comes back over everything of the
# program's whenever one of its windows is activated, from another window of
# the program's or from another program. Ends the program.

stato_wm() { xprop -id "$1" WM_STATE | sed -n 's/.*window state: //p'; }
attiva_e() {  # waits until window $1 has the keyboard, and the program has been told
  for _ in $(seq 50); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && { sleep 0.3; return 0; }; sleep 0.1; done
  fallito "$2: la finestra attiva è $(xdotool getactivewindow 2>/dev/null) «$(xdotool getactivewindow getwindowname 2>/dev/null)», non $1"
}
sopra() {  # window $1 above window $2 in the stacking order
  [ "$(posizione "$1")" -gt "$(posizione "$2")" ] ||
    fallito "$3: $1 sotto $2 (dall'alto: $(xwininfo -root -children | awk '$1 ~ /^0x/ {printf "%s ", $1}'))"
}
# The cascade $1 is the first menu's: it opens below the bar's first title.
menu_di_dati_generali() {
  local x
  read -r x _ _ _ < <(geometria "$1")
  local px
  read -r px _ _ _ < <(geometria "$PRINCIPALE")
  [ $((x - px)) -lt 40 ] || fallito "$2 ha aperto un menu a $((x - px)) pixel dal bordo, non il primo"
}
menu_chiuso() {  # waits until the cascade $1 is no longer shown
  for _ in $(seq 50); do case " $(finestre_programma) " in *" $1 "*) sleep 0.1 ;; *) return 0 ;; esac; done
  fallito "il menu non si è chiuso con Esc"
}
chiusa() {  # waits until window $1 is no longer shown
  for _ in $(seq 50); do xdotool search --onlyvisible --name "$2" 2>/dev/null | grep -qx "$1" || return 0; sleep 0.1; done
  fallito "il messaggio «$2» non si è chiuso con la tastiera"
}

# A refusal's message (NOME FILE left empty) over a new general data window,
# the one that has the keyboard once it opens.
rifiuto() {
  local prima="$GENERALI" w
  scegli 0 Down
  for _ in $(seq 50); do
    w="$(xdotool getactivewindow 2>/dev/null || true)"
    [ -n "$w" ] && [ "$w" != "$prima" ] && xdotool getwindowname "$w" | grep -q 'Inserimento dati generali' && break
    sleep 0.1
  done
  GENERALI="$w"
  attiva_e "$GENERALI" "la finestra dei dati generali appena aperta"
  xdotool key Tab Tab Tab Tab space
  AVVISO="$(finestra 'NOME FILE non valido')"
  attiva_e "$AVVISO" "il messaggio appena aperto"
}
# Window $1 is activated as a task bar or Alt+Tab would: the message comes
# back over it and everything of the program's, and takes the keyboard.
torna_al_messaggio() {
  xdotool windowactivate "$1" 2>/dev/null || true
  sleep 0.8
  attiva_e "$AVVISO" "$2"
  for w in "$PRINCIPALE" "$FONDAZIONE"; do sopra "$AVVISO" "$w" "$2"; done
  sopra "$GENERALI" "$PRINCIPALE" "$2 (la finestra del messaggio)"
}

controlla_modello_finestre() {
  avvia "$1"
  scegli 0 Down
  GENERALI="$(finestra 'Inserimento dati generali')"
  scegli 1
  FONDAZIONE="$(finestra 'Inserimento dati fondazione')"
  sleep 0.5

  # Windows of their own: listed by the window manager, none transient for another.
  for w in "$GENERALI" "$FONDAZIONE"; do
    ! xprop -id "$w" WM_TRANSIENT_FOR | grep -q 'window id' || fallito "la finestra $w è dichiarata di un'altra"
    xprop -id "$w" _NET_WM_STATE | grep -q SKIP_TASKBAR && fallito "la finestra $w non è nella barra delle applicazioni"
  done

  # Minimised alone, then back from the keyboard.
  xdotool windowminimize --sync "$GENERALI"
  sleep 0.5
  [ "$(stato_wm "$GENERALI")" = Iconic ] || fallito "la finestra dei dati generali non si è ridotta a icona"
  for w in "$PRINCIPALE" "$FONDAZIONE"; do
    [ "$(stato_wm "$w")" = Normal ] || fallito "ridurre una finestra ne ha ridotta un'altra ($w: $(stato_wm "$w"))"
  done
  xdotool windowactivate --sync "$PRINCIPALE"
  attiva_e "$PRINCIPALE" "la finestra principale"
  xdotool key ctrl+Tab
  attiva_e "$GENERALI" "Ctrl+Tab dalla principale"
  [ "$(stato_wm "$GENERALI")" = Normal ] || fallito "Ctrl+Tab non ha riaperto la finestra ridotta"
  xdotool key ctrl+Tab
  attiva_e "$FONDAZIONE" "Ctrl+Tab dalla prima finestra di dati"
  xdotool key ctrl+Tab
  attiva_e "$PRINCIPALE" "Ctrl+Tab dall'ultima finestra di dati"
  xdotool key ctrl+shift+Tab
  attiva_e "$FONDAZIONE" "Ctrl+Maiusc+Tab"
  # The menu bar from the keyboard: F10 opens the first menu, Alt enters the
  # bar (Down then opens the menu the keyboard is on), Escape leaves.
  xdotool key ctrl+Tab
  attiva_e "$PRINCIPALE" "Ctrl+Tab dalla seconda finestra di dati"
  local prima aperto
  prima="$(finestre_programma)"
  xdotool key F10
  aperto="$(menu_aperto "$prima")"
  menu_di_dati_generali "$aperto" "F10"
  xdotool key Escape Escape
  menu_chiuso "$aperto"
  xdotool key alt
  sleep 0.3
  xdotool key Down
  aperto="$(menu_aperto "$prima")"
  menu_di_dati_generali "$aperto" "Alt e freccia giù"
  xdotool key Escape Escape
  menu_chiuso "$aperto"

  rifiuto
  torna_al_messaggio "$PRINCIPALE" "attivata la finestra principale"
  xdotool key Return
  chiusa "$AVVISO" 'NOME FILE non valido'

  rifiuto
  torna_al_messaggio "$FONDAZIONE" "attivata l'altra finestra di dati"
  # Away to another program, then back to the window the message blocks.
  xmessage -name estranea -geometry 400x200+100+100 "un altro programma" &
  ESTRANEA_PID=$!
  ESTRANEA="$(finestra 'estranea')"
  xdotool windowactivate --sync "$ESTRANEA" 2>/dev/null || true
  attiva_e "$ESTRANEA" "l'altro programma"
  torna_al_messaggio "$GENERALI" "tornati dall'altro programma"
  xdotool key space
  chiusa "$AVVISO" 'NOME FILE non valido'
  termina "$ESTRANEA_PID"

  esci
}
