#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks beyond the test suite: the whole suite again under Address- and
# UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, Clang's
# thread-safety analysis, a short run of each fuzz target, formatting and
# clang-tidy.
set -euo pipefail
RADICE="$(cd "$(dirname "$0")/.." && pwd)"
cd "$RADICE"
J="$(nproc)"
bash scripts/dipendenze.sh verifiche

echo "== suite under ASan + UBSan"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBOUSSINESQ_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake --build build-asan -j"$J"
# intercept_tls_get_addr=0: with it, LeakSanitizer reads a stale dynamic-TLS
# range left by a library Qt loaded and unloaded, and its tracer crashes at exit.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$RADICE/tests/lsan.supp" \
  ctest --test-dir build-asan --output-on-failure -j"$J"

echo "== threaded tests under TSan"
# The writer's queue, the hand-offs to the desktop and the one reaper of their openers, the windows and the
# diagram step that use both, and a series composed on every processor. The program starts the desktop's opener from a
# threaded process, as it does for real: TSan is told not to stop there.
FILETTATI=(test_scrivano test_consegna test_mietitore test_mostra_e_salva test_conferme test_composizione)
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOUSSINESQ_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
cmake --build build-tsan -j"$J" --target "${FILETTATI[@]}"
TSAN_OPTIONS="suppressions=$RADICE/tests/tsan.supp:halt_on_error=1:die_after_fork=0:ignore_noninstrumented_modules=1" \
  ctest --test-dir build-tsan --output-on-failure -j"$J" -R "^($(IFS='|'; echo "${FILETTATI[*]}"))\$"

echo "== thread-safety analysis (clang)"
# Every member a lock guards says so (sistema/chiave.h): both programs built
# with Clang's analysis, a member touched without its lock an error.
CC=clang CXX=clang++ cmake -S . -B build-fili -DCMAKE_BUILD_TYPE=Debug -DBOUSSINESQ_TESTS=OFF -DBOUSSINESQ_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-Wthread-safety -Werror=thread-safety"
cmake --build build-fili -j"$J" --target boussinesq boussinesq-calcola

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOUSSINESQ_FUZZ=ON \
  -DBOUSSINESQ_TESTS=OFF -DBOUSSINESQ_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
cmake --build build-fuzz -j"$J"
for bersaglio in leggi_decimale nome_file report registro_aggiunta; do
  corpus="$(mktemp -d)"
  # A whole record to start from: random bytes alone would never pass its CRC.
  if [ "$bersaglio" = registro_aggiunta ]; then cp tests/fixture/registro_aggiunta.txt "$corpus/"; fi
  LSAN_OPTIONS="suppressions=$RADICE/tests/lsan.supp" \
    "build-fuzz/tests/fuzz/fuzz_$bersaglio" -max_total_time=10 -print_final_stats=0 "$corpus" \
    -artifact_prefix="build-fuzz/crash-$bersaglio-" 2>&1 | tail -n 2
  rm -rf "$corpus"
done

echo "== clang-format"
mapfile -t SORGENTI < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${SORGENTI[@]}"

echo "== clang-tidy"
# The Windows halves (*_win.cpp) are checked by the mingw build, which compiles them.
mapfile -t PROGRAMMA < <(git ls-files 'calc/*.cpp' 'sistema/*.cpp' 'output/*.cpp' 'esecuzione/*.cpp' 'forms/*.cpp' 'app/*.cpp' 'calcola/*.cpp' | grep -v '_win\.cpp$')
# Its "N warnings generated" lines count what it filtered out of system headers.
printf '%s\n' "${PROGRAMMA[@]}" | xargs -P "$J" -n 2 clang-tidy -p build --quiet 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
echo "verifiche riuscite"
