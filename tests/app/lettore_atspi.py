#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's windows as a screen reader does, through the desktop's
accessibility bus (AT-SPI), from outside its process.

  lettore_atspi.py FINESTRA RUOLO=NOME ...

waits up to 20 s for a window of the application "boussinesq" whose name
holds FINESTRA, then for each RUOLO=NOME (an AT-SPI role name, as "push
button", and an accessible name, "~" before it for "holds") an object inside
that window with that role and name. Prints what is missing, with what the
window holds, and exits 1; exits 0 when everything was found."""
import sys
import time

import pyatspi


def finestre():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "boussinesq":
            for i in range(app.childCount):
                yield app.getChildAtIndex(i)


def tutti(oggetto, profondita=0):
    yield oggetto
    if profondita > 20:
        return
    for i in range(oggetto.childCount):
        figlio = oggetto.getChildAtIndex(i)
        if figlio is not None:
            yield from tutti(figlio, profondita + 1)


def trovato(finestra, ruolo, nome):
    contiene = nome.startswith("~")
    nome = nome[1:] if contiene else nome
    for o in tutti(finestra):
        if o.getRoleName() == ruolo and ((nome in o.name) if contiene else o.name == nome):
            return True
    return False


def main():
    cercata, attesi = sys.argv[1], [a.split("=", 1) for a in sys.argv[2:]]
    mancanti = attesi
    finestra = None
    scadenza = time.monotonic() + 20
    while time.monotonic() < scadenza:
        try:
            for f in finestre():
                if cercata in f.name:
                    finestra = f
                    mancanti = [(r, n) for r, n in attesi if not trovato(f, r, n)]
                    if not mancanti:
                        return 0
        except Exception:  # a window going away while it is read: read again
            pass
        time.sleep(0.2)
    if finestra is None:
        print(f"nessuna finestra «{cercata}» sul bus dell'accessibilità; ci sono: "
              f"{[f.name for f in finestre()]}", file=sys.stderr)
        return 1
    for r, n in mancanti:
        print(f"nella finestra «{cercata}» manca {r} «{n}»", file=sys.stderr)
    print("la finestra contiene:", file=sys.stderr)
    for o in tutti(finestra):
        print(f"  {o.getRoleName()} «{o.name}»", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
