// SPDX-License-Identifier: GPL-3.0-or-later
// A whole results run as the user waits for it: grid, diagram (compose, paint,
// encode, hand to the viewer, save) and report append. Run with
// QT_QPA_PLATFORM=offscreen; the viewer is a receiver at Qt's own seam.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "bench/a_freddo.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "tests/comune/calcolo.h"
#include "tests/fixture/parametri.h"

namespace {

void BM_Bou_intelaiata(benchmark::State& state) {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  stato.dati = output::DatiGenerali{"relazione", "Arch. Gavreno Tolsemi", "Dorveno Falisca", "Distribuzione"};
  (void)output::stampa_intestazione(*stato.dati, stato.cartella);
  stato.consegna.imposta_desktop([](const QUrl&) { return true; });
  int n = 0;
  for (auto _ : state) {
    const sistema::Esito e = calcola_e_attendi(kUnoUnoUno, stato);
    if (!e.ok()) state.SkipWithError(e.errore.toUtf8().constData());
    if (++n % 500 == 0) {  // keep the report from growing without end
      state.PauseTiming();
      (void)output::stampa_intestazione(*stato.dati, stato.cartella);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Bou_intelaiata)->Unit(benchmark::kMicrosecond);

// A report of `sezioni` results sections in a folder of its own, on the
// disk (the build's folder) or on tmpfs (/dev/shm), cut back by riparti() to
// its first length; what one more section is added to.
struct ReportDiProva {
  QTemporaryDir cartella;
  const QDir dir{cartella.path()};
  const output::DatiGenerali dati{"relazione", "a", "b", "c"};
  const calc::StressGrid g = calc::calcola_tensioni(kUnoUnoUno).grid;
  qint64 lunghezza = 0;

  explicit ReportDiProva(int sezioni, bool in_memoria = false)
      : cartella(in_memoria ? QStringLiteral("/dev/shm/bench_run-XXXXXX") : QDir::currentPath() + "/bench_run-XXXXXX") {
    QFile f(dir.filePath("relazione.html"));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(output::kBom + output::sezione_intestazione(dati));
    const QByteArray s = output::sezione_risultati(g);
    for (int i = 0; i < sezioni; ++i) f.write(s);
    // On the disk before the clock starts, so that its write-back does not land on a timed sync.
    f.flush();
    ::fsync(f.handle());
    lunghezza = f.size();
  }
  bool riparti() const { return lunghezza > 0 && QFile::resize(dir.filePath("relazione.html"), lunghezza); }
  sistema::Esito aggiungi() const { return output::stampa_risultati(g, dati, dir); }
};

// One results section added to a report that holds N of them (argument 0),
// on the disk (argument 1 = 0) or on tmpfs (1): added at its end after a
// synced record of its length, so the cost does not grow with the report.
void BM_stampa_risultati(benchmark::State& state) {
  const ReportDiProva report(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!report.riparti()) state.SkipWithError("setup");
  int n = 0;
  for (auto _ : state) {
    const sistema::Esito e = report.aggiungi();
    if (!e.ok()) state.SkipWithError(e.errore.toUtf8().constData());
    if (++n % 10 == 0) {  // the report stays at about N sections
      state.PauseTiming();
      if (!report.riparti()) state.SkipWithError("setup");
      state.ResumeTiming();
    }
  }
  state.SetLabel(state.range(1) != 0 ? "tmpfs" : "disco");
}
BENCHMARK(BM_stampa_risultati)
    ->ArgsProduct({{1, 100, 2000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same, after a rest, to a report of 3 sections (it grows to 23: an
// ordinary study's size).
void BM_stampa_risultati_a_freddo(benchmark::State& state) {
  const ReportDiProva report(3);
  if (!report.riparti()) state.SkipWithError("setup");
  a_freddo(state, [&] { benchmark::DoNotOptimize(report.aggiungi()); });
}
BENCHMARK(BM_stampa_risultati_a_freddo)->Unit(benchmark::kMillisecond)->Iterations(kVolteAFreddo)->UseRealTime();

}  // namespace
