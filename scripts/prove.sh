#!/usr/bin/env bash
# Builds everything and runs every test; ends with CTest's summary.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
bash "$RADICE/scripts/dipendenze.sh" prove
cmake -S "$RADICE" -B "$RADICE/build" -DCMAKE_BUILD_TYPE=Release -DBOUSSINESQ_TESTS=ON -DBOUSSINESQ_BENCH=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$RADICE/build" -j"$(nproc)"
ctest --test-dir "$RADICE/build" --output-on-failure -j"$(nproc)"
