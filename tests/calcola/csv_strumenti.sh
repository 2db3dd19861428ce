#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion's table read as its users read it: pandas with its defaults,
# and LibreOffice Calc importing the Italian form with Italian settings; every
# column must come out as numbers, the same numbers in both.
#   csv_strumenti.sh CALCOLA
set -euo pipefail
CALCOLA="$1"
PYTHON=/usr/bin/python3  # Debian's, where python3-pandas is
if ! "$PYTHON" -c 'import pandas' 2>/dev/null || ! command -v soffice >/dev/null; then
  echo "pandas or LibreOffice missing: scripts/dipendenze.sh prove installs them" >&2
  exit 1
fi
CARTELLA="$(mktemp -d)"
trap 'rm -rf "$CARTELLA"' EXIT
cd "$CARTELLA"
export TMPDIR="$CARTELLA" HOME="$CARTELLA"
# An ordinary case, one whose base differs from its Ammorsamento, and one so
# small that its rounded labels would all read alike.
printf '1;1;1\n2;0.5;1.5\n0.013;0.02;3\n' > casi.txt
"$CALCOLA" --nome r --casi casi.txt --csv t.csv --silenzioso
"$CALCOLA" --nome r --casi casi.txt --csv t_it.csv --csv-italiano --silenzioso
soffice -env:UserInstallation="file://$CARTELLA/profilo" --headless \
  --infilter="CSV:59,34,76,1,,1040,false,true" --convert-to fods t_it.csv > soffice.log 2>&1 || {
  cat soffice.log >&2
  exit 1
}
"$PYTHON" - <<'FINE'
import re
import sys

import pandas as pd

t = pd.read_csv("t.csv")
errori = []
attese = ["caso", "base (m)", "ammorsamento (m)", "tensione (kg/cm²)", "x (m)", "z (m)", "σz (kg/cm²)"]
if list(t.columns) != attese:
    errori.append(f"colonne {list(t.columns)}")
if t.shape != (3 * 120, 7):
    errori.append(f"forma {t.shape}")
for c in t.columns:
    if not pd.api.types.is_numeric_dtype(t[c]):
        errori.append(f"colonna {c!r} di tipo {t[c].dtype}")
# Every cell of a case is told apart by its x and z, however small the case.
if t.duplicated(subset=["caso", "x (m)", "z (m)"]).any():
    errori.append("celle con x e z uguali")

# LibreOffice's cells: a float each, as many as pandas' and with the same values.
s = open("t_it.fods", encoding="utf-8").read()
righe = re.findall(r"<table:table-row[^>]*>(.*?)</table:table-row>", s, re.S)[1:]
valori = []
for r in righe:
    riga = []
    for attributi in re.findall(r"<table:table-cell([^>]*)>", r):
        tipo = re.search(r'office:value-type="([^"]*)"', attributi)
        if not tipo:
            continue
        if tipo.group(1) != "float":
            errori.append(f"una cella di tipo {tipo.group(1)}")
            break
        volte = re.search(r'table:number-columns-repeated="(\d+)"', attributi)
        valore = float(re.search(r'office:value="([^"]*)"', attributi).group(1))
        riga += [valore] * (int(volte.group(1)) if volte else 1)
    valori.append(riga)
if len(valori) != len(t):
    errori.append(f"{len(valori)} righe in LibreOffice, {len(t)} in pandas")
for i, (riga, attesa) in enumerate(zip(valori, t.itertuples(index=False))):
    if len(riga) != 7 or any(abs(a - b) > 1e-12 * max(1.0, abs(b)) for a, b in zip(riga, attesa)):
        errori.append(f"riga {i + 2}: {riga} invece di {list(attesa)}")
        break
if errori:
    print("\n".join(errori), file=sys.stderr)
    sys.exit(1)
print(f"pandas: {t.shape}, tipi {sorted(set(str(d) for d in t.dtypes))}; LibreOffice: {len(valori)} righe di numeri")
FINE
