// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "calc/griglia_tensioni.h"

// Times one stress calculation on fixed inputs; DoNotOptimize keeps the compiler from dropping the
// otherwise unused result.
static void BM_calcola_tensioni(benchmark::State& state) {
  for (auto _ : state) {
    calc::EsitoTensioni e = calc::calcola_tensioni({.C = 1, .B = 1, .D = 1, .qc = 1, .q1 = 1, .pa = 3});
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_calcola_tensioni);
