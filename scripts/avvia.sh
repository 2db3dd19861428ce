#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it in the current folder (the report goes there).
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" esegui
cmake -S "$RADICE" -B "$RADICE/build" -DCMAKE_BUILD_TYPE=Release -DBOUSSINESQ_TESTS=OFF -DBOUSSINESQ_BENCH=OFF
cmake --build "$RADICE/build" --target boussinesq -j"$(nproc)"
exec "$RADICE/build/app/boussinesq"
