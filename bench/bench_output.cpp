// SPDX-License-Identifier: GPL-3.0-or-later
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include <QTemporaryDir>

#include "bench/a_freddo.h"
#include "output/diagramma.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "output/report.h"
#include "sistema/sostituzione_file.h"
#include "tests/fixture/parametri.h"

namespace {

// Times the output steps one by one: the report's sections, the diagram's composing, painting and
// JPEG encoding, the font search and the file's replacement. A benchmark that needs an earlier
// step's result prepares it before its loop, so that only its own step is on the clock. They share
// one example grid, and the painting ones a font family looked up once. The variants run through
// a_freddo() time the same step after a rest.
QString famiglia_predefinita() {
  static output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir::current());
  return *output::trova_font(fonti);
}

// The grid is computed at the first call and lives until the process ends, so the reference can be
// held freely.
const calc::StressGrid& esempio() {
  static const calc::StressGrid g = calc::calcola_tensioni(kUnoUnoUno).grid;
  return g;
}

void BM_sezione_intestazione(benchmark::State& state) {
  const output::DatiGenerali dati{"relazione", "Arch. Gavreno Tolsemi", "Dorveno Falisca",
                                  "Distribuzione delle tensioni"};
  for (auto _ : state) benchmark::DoNotOptimize(output::sezione_intestazione(dati));
}
BENCHMARK(BM_sezione_intestazione);

void BM_sezione_risultati(benchmark::State& state) {
  // Called inside the timed loop: if no benchmark has asked for the grid before, the first
  // iteration pays for its calculation; later ones only get the reference back.
  for (auto _ : state) benchmark::DoNotOptimize(output::sezione_risultati(esempio()));
}
BENCHMARK(BM_sezione_risultati);

void BM_componi_diagramma(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(output::componi_diagramma(esempio(), kUnoUnoUno));
}
BENCHMARK(BM_componi_diagramma);

void BM_dipingi(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QString famiglia = famiglia_predefinita();
  for (auto _ : state) benchmark::DoNotOptimize(output::dipingi(d, famiglia));
}
BENCHMARK(BM_dipingi)->Unit(benchmark::kMicrosecond);

void BM_dipingi_a_freddo(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QString famiglia = famiglia_predefinita();
  a_freddo(state, [&] { benchmark::DoNotOptimize(output::dipingi(d, famiglia)); });
}
// The count is fixed because the library would otherwise choose it from the timed part alone: a
// step of microseconds would be repeated thousands of times, and 1000 iterations already wait 150
// s in untimed rests.
BENCHMARK(BM_dipingi_a_freddo)->Unit(benchmark::kMicrosecond)->Iterations(kVolteAFreddo)->UseRealTime();

void BM_codifica_jpeg(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QImage img = output::dipingi(d, famiglia_predefinita());
  for (auto _ : state) benchmark::DoNotOptimize(output::codifica_jpeg(img));
}
BENCHMARK(BM_codifica_jpeg)->Unit(benchmark::kMicrosecond);

void BM_codifica_jpeg_a_freddo(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QImage img = output::dipingi(d, famiglia_predefinita());
  a_freddo(state, [&] { benchmark::DoNotOptimize(output::codifica_jpeg(img)); });
}
BENCHMARK(BM_codifica_jpeg_a_freddo)->Unit(benchmark::kMicrosecond)->Iterations(kVolteAFreddo)->UseRealTime();

void BM_trova_font(benchmark::State& state) {
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir::current());
  for (auto _ : state) benchmark::DoNotOptimize(output::trova_font(fonti));
}
BENCHMARK(BM_trova_font)->Unit(benchmark::kMicrosecond);

void BM_sostituisci_file(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QByteArray jpeg = *output::codifica_jpeg(output::dipingi(d, famiglia_predefinita()));
  QTemporaryDir cartella;
  // The folder starts empty and the name stays the same: the first iteration finds no file there,
  // the later ones find the one left by the iteration before.
  for (auto _ : state)
    benchmark::DoNotOptimize(sistema::sostituisci_file(QDir(cartella.path()), "intelaiata.jpg", jpeg));
}
// Wall-clock time, since a wait for the disk does not count as processor time.
BENCHMARK(BM_sostituisci_file)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_sostituisci_file_a_freddo(benchmark::State& state) {
  const output::Disegno d = *output::componi_diagramma(esempio(), kUnoUnoUno);
  const QByteArray jpeg = *output::codifica_jpeg(output::dipingi(d, famiglia_predefinita()));
  QTemporaryDir cartella;
  a_freddo(state,
           [&] { benchmark::DoNotOptimize(sistema::sostituisci_file(QDir(cartella.path()), "intelaiata.jpg", jpeg)); });
}
BENCHMARK(BM_sostituisci_file_a_freddo)->Unit(benchmark::kMicrosecond)->Iterations(kVolteAFreddo)->UseRealTime();

}  // namespace
