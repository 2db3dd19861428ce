# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: termina PID... ends each process the calling shell started (its
# own child, checked by the parent that /proc gives: a number that ended long
# ago and now names another program's process is left alone), waits for it,
# and ends it by force, saying so, if it will not go. Empty numbers, and
# processes already gone, are nothing to do.
figlio_mio() {
  local genitore
  genitore="$(awk '{print $4}' "/proc/$1/stat" 2>/dev/null)" && [ "$genitore" = "$$" ]
}
termina() {
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] && figlio_mio "$pid" || continue
    kill "$pid" 2>/dev/null || continue  # gone between the look and the signal
    for _ in $(seq 100); do figlio_mio "$pid" || break; sleep 0.05; done
    if figlio_mio "$pid" && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; then
      echo "il processo $pid non è terminato entro 5 s: terminato a forza" >&2
      kill -KILL "$pid" 2>/dev/null
    fi
  done
  return 0
}
