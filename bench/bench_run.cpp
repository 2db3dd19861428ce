// A whole results run as the user waits for it: grid, diagram (compose, paint,
// encode, hand to the viewer, save) and report append. Run with
// QT_QPA_PLATFORM=offscreen; the viewer is a receiver at Qt's own seam.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDesktopServices>
#include <QTemporaryDir>

#include "forms/risultati.h"
#include "forms/stato.h"
#include "output/report.h"
#include "tests/fixture/parametri.h"

class Nessuno : public QObject {
  Q_OBJECT
 public slots:
  void apri(const QUrl&) {}
};

namespace {

void BM_Bou_intelaiata(benchmark::State& state) {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  stato.dati = QStringList{"relazione", "Arch. Gavreno Tolsemi", "Dorveno Falisca", "Distribuzione"};
  output::stampa_intestazione(stato.dati, stato.cartella);
  Nessuno visualizzatore;
  QDesktopServices::setUrlHandler("file", &visualizzatore, "apri");
  int n = 0;
  for (auto _ : state) {
    const output::Esito e = forms::Bou_intelaiata(kUnoUnoUno, stato);
    if (!e.ok()) state.SkipWithError(e.errore.toUtf8().constData());
    if (++n % 500 == 0) {  // keep the report from growing without end
      state.PauseTiming();
      output::stampa_intestazione(stato.dati, stato.cartella);
      state.ResumeTiming();
    }
  }
  QDesktopServices::unsetUrlHandler("file");
}
BENCHMARK(BM_Bou_intelaiata)->Unit(benchmark::kMicrosecond);

void BM_stampa_risultati(benchmark::State& state) {
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  const QStringList dati{"relazione", "a", "b", "c"};
  const calc::StressGrid g = calc::calcola_tensioni(kUnoUnoUno).grid;
  output::stampa_intestazione(dati, dir);
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(output::stampa_risultati(g, dati, dir));
    if (++n % 500 == 0) {
      state.PauseTiming();
      output::stampa_intestazione(dati, dir);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_stampa_risultati)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#include "bench_run.moc"
