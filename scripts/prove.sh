#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test; ends with CTest's summary (and, as root,
# the report's tests again as an unprivileged user).
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" prove
cmake -S "$RADICE" -B "$RADICE/build" -DCMAKE_BUILD_TYPE=Release -DBOUSSINESQ_TESTS=ON -DBOUSSINESQ_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$RADICE/build" -j"$(nproc)"
ctest --test-dir "$RADICE/build" --output-on-failure -j"$(nproc)"
# Run as root (as CI runs), a read-only folder takes new files all the same and
# the report's tests of one skip: they run again as an unprivileged user, where
# that user can reach the build.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  come_nessuno=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  prova="$RADICE/build/tests/output/test_report"
  if (cd / && "${come_nessuno[@]}" test -x "$prova" -a -r "$RADICE/tests/fixture/intestazione.html"); then
    echo "== test_report da utente senza privilegi"
    (cd /tmp && "${come_nessuno[@]}" env HOME=/tmp TMPDIR=/tmp LC_ALL=C.UTF-8 \
      QT_QPA_PLATFORM="offscreen:configfile=$RADICE/build/schermo.json" "$prova")
  else
    echo "(test_report da utente senza privilegi saltato: la build non gli è raggiungibile)"
  fi
fi
