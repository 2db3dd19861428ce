#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs test_apritore on Xvfb with a stand-in xdg-open on PATH that does what
# the file's name says: "esce-N.jpg" exits with N, "resta*.jpg" stays for
# twenty seconds, as xdg-open does while the viewer it started is open.
#   apritore_xvfb.sh TEST_APRITORE
set -euo pipefail
PROVA="$(realpath "$1")"
source "$(dirname "$0")/../comune/xvfb.sh"
cat >"$LAVORO/bin/xdg-open" <<'APRI'
#!/bin/sh
case "$(basename "$1")" in
  esce-*) n="$(basename "$1" .jpg)"; exit "${n#esce-}" ;;
  resta*) exec sleep 20 ;;
esac
exit 0
APRI
chmod +x "$LAVORO/bin/xdg-open"
mkdir -p "$LAVORO/tmp"
cd "$LAVORO"
TMPDIR="$LAVORO/tmp" PATH="$LAVORO/bin:$PATH" "$PROVA"
