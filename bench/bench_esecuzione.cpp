// SPDX-License-Identifier: GPL-3.0-or-later
// The results run as the user gets it: the main window up as main() makes it
// (the warm-up included), the two data windows opened from its menus, and the
// real "CONFERMA E STAMPA RISULTATI" button clicked; the desktop's real opener
// is spawned (bench/esecuzione_xvfb.sh puts a stand-in on PATH that exits at
// once), the picture saved and the report rewritten. Two times: the UI
// thread's, from the click until the button's action returns (the window
// answers again), and the whole run's, from the click until the writer's
// thread has the files on disk and the outcome is back on the UI thread.
// Run on a real X server: bench/esecuzione_xvfb.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/finestra_principale.h"
#include "forms/finestre_dati.h"
#include "forms/risultati.h"
#include "forms/stato.h"
#include "output/report.h"
#include "output/scrittura_report.h"

namespace {

QAction* voce(QMenuBar* barra, int cascata, const QString& testo) {
  for (QAction* a : barra->actions().value(cascata)->menu()->actions())
    if (a->text() == testo) return a;
  return nullptr;
}

QWidget* ultima(const QString& titolo) {
  QWidget* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowTitle() == titolo && t->isVisible()) w = t;
  return w;
}

// The program as main() builds it, then the user's first steps.
struct Programma {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale finestra{stato};
  QPushButton* risultati = nullptr;

  Programma() {
    finestra.show();
    QTimer::singleShot(0, &finestra, [this] { forms::prepara_il_primo_calcolo(stato); });
    if (!QTest::qWaitForWindowExposed(&finestra)) qFatal("main window not shown");
    voce(finestra.menuBar(), 0, QStringLiteral("Inserimento Dati"))->trigger();
    QWidget* g = ultima(forms::kTitoloDatiGenerali);
    g->findChild<QLineEdit*>(QStringLiteral("enter0"))->setText(QStringLiteral("relazione"));
    QTest::mouseClick(g->findChild<QPushButton*>(QStringLiteral("conferma")), Qt::LeftButton);
    voce(finestra.menuBar(), 1, QStringLiteral("Dati Fondazione"))->trigger();
    QWidget* f = ultima(forms::kTitoloDatiFondazione);
    for (int i = 0; i < 3; ++i) f->findChild<QLineEdit*>(QStringLiteral("entra%1").arg(i))->setText("1");
    risultati = f->findChild<QPushButton*>(QStringLiteral("conferma"));
    if (!QTest::qWaitForWindowExposed(f)) qFatal("foundation window not shown");
    QCoreApplication::processEvents();
  }
  void premi() { QTest::mouseClick(risultati, Qt::LeftButton); }
  void attendi() { stato.scrivano.attendi(); }
  void lascia_rispondere() {  // the opener's answer, off the timed path
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
};

// The stand-in opener's record, one line per picture handed over.
int aperti() {
  QFile f(QStringLiteral("aperti.txt"));
  return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count('\n')) : 0;
}

// Alone in its process (bench/esecuzione_xvfb.sh runs it so): the first click after start-up.
void BM_primaEsecuzione(benchmark::State& state) {
  Programma p;
  QElapsedTimer t;
  for (auto _ : state) {
    t.start();
    p.premi();
    state.counters["interfaccia_ms"] = static_cast<double>(t.nsecsElapsed()) / 1e6;
    p.attendi();
    state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) / 1e9);
  }
  p.lascia_rispondere();
}
BENCHMARK(BM_primaEsecuzione)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// A later run: with argument 0 the UI thread's time, with 1 the whole run's,
// until its files are on disk and the user is told.
void BM_esecuzioneStabile(benchmark::State& state) {
  const bool fino_al_disco = state.range(0) == 1;
  Programma p;
  for (int i = 0; i < 5; ++i) p.premi();
  p.attendi();
  int n = 0;
  for (auto _ : state) {
    p.premi();
    if (fino_al_disco) p.attendi();
    state.PauseTiming();
    p.attendi();
    p.lascia_rispondere();
    if (++n % 20 == 0) (void)output::stampa_intestazione(*p.stato.dati, p.stato.cartella);  // a 3-to-23-section report
    state.ResumeTiming();
  }
}
BENCHMARK(BM_esecuzioneStabile)
    ->ArgName("fino_al_disco")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Fifty clicks in a row, as the script peer makes fifty runs: until every
// file is on disk and the opener has been started for every picture.
void BM_cinquantaEsecuzioni(benchmark::State& state) {
  Programma p;
  p.premi();
  p.attendi();
  QElapsedTimer t;
  qint64 totale = 0;
  for (auto _ : state) {
    state.PauseTiming();
    (void)output::stampa_intestazione(*p.stato.dati, p.stato.cartella);
    p.lascia_rispondere();
    const int prima = aperti();
    state.ResumeTiming();
    t.start();
    for (int i = 0; i < 50; ++i) p.premi();
    p.attendi();
    QDeadlineTimer scadenza(10000);
    while (aperti() < prima + 50 && !scadenza.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    totale += t.nsecsElapsed();
    if (scadenza.hasExpired()) state.SkipWithError("the opener was not started for every picture");
  }
  state.counters["ms_a_esecuzione"] =
      static_cast<double>(totale) / 1e6 / (50.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_cinquantaEsecuzioni)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
