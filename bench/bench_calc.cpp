#include <benchmark/benchmark.h>

#include "stress_grid.h"

static void BM_calcola_tensioni(benchmark::State& state) {
  for (auto _ : state) {
    calc::EsitoTensioni e = calc::calcola_tensioni(1.0, 1.0, 1.0, 1.0, 3);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_calcola_tensioni);
