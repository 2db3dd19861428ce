// SPDX-License-Identifier: GPL-3.0-or-later
// One case of a series as a worker composes it: its grid, once, for its
// results section and its rows of the table; beside the grid alone, the
// calculation's share of it, in the same run.
#include <benchmark/benchmark.h>

#include "calc/griglia_tensioni.h"
#include "calcola/casi.h"
#include "calcola/csv.h"
#include "output/report.h"

namespace {

const calcola::Caso kCaso{1.5, 1.2, 2.0, 1};

calc::ParametriFondazione parametri() {
  return calc::parametri_della_fondazione(kCaso.base, kCaso.ammorsamento, kCaso.tensione);
}

void BM_griglia(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(calc::calcola_tensioni(parametri()));
}
BENCHMARK(BM_griglia);

void BM_caso_della_serie(benchmark::State& state) {
  for (auto _ : state) {
    const calc::StressGrid g = calc::calcola_tensioni(parametri()).grid;
    benchmark::DoNotOptimize(output::sezione_risultati(g));
    benchmark::DoNotOptimize(calcola::righe_csv(1, kCaso, g, calcola::FormaCsv::Standard));
  }
}
BENCHMARK(BM_caso_della_serie);

}  // namespace
