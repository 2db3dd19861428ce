#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The companion's series as the user gets it, timed from outside with
# /usr/bin/time (wall time, peak memory), beside the Python script peer doing
# the same series in the same rounds, in turn: 10,000 cases with the table,
# then 100,000 without it, each beside dd writing and syncing as many bytes
# (the disk's floor). On two processors: taskset -c 0,1 bash bench/serie.sh BUILD. In a folder of its own on the disk (or tmpfs:
# CARTELLA=/dev/shm/...).
#   bench/serie.sh BUILD [ROUNDS]
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:?uso: serie.sh BUILD [GIRI]}" && pwd)"
GIRI="${2:-3}"
CALCOLA="$BUILD/calcola/boussinesq-calcola"
bash "$RADICE/scripts/dipendenze.sh" misure >/dev/null
CARTELLA="${CARTELLA:-$(mktemp -d "$PWD/serie-XXXXXX")}"
mkdir -p "$CARTELLA"
trap 'rm -rf "$CARTELLA"' EXIT
cd "$CARTELLA"
/usr/bin/python3 - <<'FINE'
import random
random.seed(1)
for n in (10000, 100000):
    with open(f"casi{n}.txt", "w") as f:
        for _ in range(n):
            f.write("%.3f;%.3f;%.3f\n" % (random.uniform(0.3, 5), random.uniform(0.2, 3), random.uniform(0.5, 4)))
FINE
misura() {  # label, command...: one line, wall seconds and peak MB
  local etichetta="$1"
  shift
  /usr/bin/time -f "$etichetta %e s %M" "$@" >/dev/null 2>tempo.txt || { cat tempo.txt >&2; exit 1; }
  tail -1 tempo.txt | awk '{printf "%s %s s, %.0f MB\n", $1, $2, $4 / 1024}'
}
for giro in $(seq "$GIRI"); do
  echo "== giro $giro"
  misura "programma,10000" "$CALCOLA" --nome studio --casi casi10000.txt --csv t.csv --silenzioso
  misura "pari,10000" /usr/bin/python3 "$RADICE/bench/pari_python.py" --serie "$CARTELLA" casi10000.txt
  rm -f studio.html.bak
done
for giro in $(seq "$GIRI"); do
  echo "== giro $giro, 100.000 casi"
  rm -f grande.html grande.html.bak
  misura "programma,100000" "$CALCOLA" --nome grande --casi casi100000.txt --silenzioso
  # The disk's floor in the same round: the same number of bytes written and synced by dd.
  byte="$(stat -c %s grande.html)"
  misura "dd,$((byte / 1048576))MB" dd if=/dev/zero of=dd.bin bs=1M count="$((byte / 1048576))" conv=fdatasync status=none
  rm -f dd.bin
done
