// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off to the desktop: each request on its own, answered on the
// thread that asked, within its own bound.
#include <QElapsedTimer>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

#include "sistema/consegna.h"
#include "sistema/priorita.h"
#include "tests/comune/supporto.h"

namespace {

// A desktop whose first association hangs until released; the others answer at once.
struct PrimaBloccata {
  QSemaphore via;
  QAtomicInt chiamate;
  bool apri(const QUrl& url) {
    chiamate.fetchAndAddOrdered(1);
    if (url.path().endsWith("prima")) via.acquire();
    return true;
  }
};

}  // namespace

class TestConsegna : public QObject {
  Q_OBJECT

 private slots:
  void primaBloccata_leAltreRispondonoSubito();
  void chiestaDaUnAltroFilo_rispostaSulFiloCheLHaCreata();
  void filoDellaRichiesta_prioritaPerIlDesktop();
  void filoDellaRichiesta_iProcessoriDelProgramma();
  void distrutta_avviaQuantoChiestoSenzaDirlo();
  void testoAttesa_data();
  void testoAttesa();
};

void TestConsegna::primaBloccata_leAltreRispondonoSubito() {
  PrimaBloccata desktop;
  // The program's own bound: the others must answer long before it, even on a loaded machine.
  sistema::Consegna consegna;
  consegna.imposta_desktop([&desktop](const QUrl& u) { return desktop.apri(u); });
  // After the object it guards, so that a failed check frees the desktop before that object goes.
  bool liberata = false;
  const auto fine = qScopeGuard([&] {
    if (!liberata) desktop.via.release();
  });
  QList<sistema::Risposta> prima, seconda, terza;
  QElapsedTimer t;
  t.start();
  consegna.apri(QUrl("prova:/prima"), [&prima](sistema::Risposta r) { prima << r; });
  consegna.apri(QUrl("prova:/seconda"), [&seconda](sistema::Risposta r) { seconda << r; });
  QTRY_COMPARE_WITH_TIMEOUT(seconda.size(), 1, 2500);
  QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));  // not after the first's bound
  QCOMPARE(seconda[0], sistema::Risposta::Consegnato);
  QVERIFY(prima.isEmpty());
  // Asked later, while the first still hangs: its own bound, its own answer.
  consegna.apri(QUrl("prova:/terza"), [&terza](sistema::Risposta r) { terza << r; });
  QTRY_COMPARE_WITH_TIMEOUT(terza.size(), 1, 2500);
  QCOMPARE(terza[0], sistema::Risposta::Consegnato);
  // The first is told as not answered once its own bound has passed, and only once.
  QTRY_COMPARE_WITH_TIMEOUT(prima.size(), 1, 10000);
  // At its bound of 4 seconds: not before it, nor long after.
  QVERIFY2(t.elapsed() >= 3900 && t.elapsed() < 5500, qPrintable(QString::number(t.elapsed())));
  QCOMPARE(prima[0], sistema::Risposta::SenzaRisposta);
  desktop.via.release();
  liberata = true;
  QTRY_COMPARE(desktop.chiamate.loadAcquire(), 3);
  QTest::qWait(100);
  QCOMPARE(prima.size(), 1);
}

// Asked from another thread, each request is known on the owner's thread
// before its answer comes there, however fast the desktop answers: an answer
// that came first would find nothing, and its request would end as not answered.
void TestConsegna::chiestaDaUnAltroFilo_rispostaSulFiloCheLHaCreata() {
  PrimaBloccata desktop;
  sistema::Consegna consegna;
  consegna.imposta_desktop([&desktop](const QUrl& u) { return desktop.apri(u); });
  QList<Qt::HANDLE> fili;
  QList<sistema::Risposta> risposte;
  std::thread altro([&] {
    for (int i = 0; i < 20; ++i)
      consegna.apri(QUrl("prova:/altra"), [&fili, &risposte](sistema::Risposta r) {
        fili << QThread::currentThreadId();
        risposte << r;
      });
  });
  altro.join();
  QTRY_COMPARE(fili.size(), 20);
  for (Qt::HANDLE f : fili) QCOMPARE(f, QThread::currentThreadId());
  for (sistema::Risposta r : risposte) QCOMPARE(r, sistema::Risposta::Consegnato);
}

// Asked by the writer, whose priority is lower: on Windows the request's
// thread runs below the UI thread's too; on Linux at the UI thread's, which the
// opener and the viewer it starts inherit.
void TestConsegna::filoDellaRichiesta_prioritaPerIlDesktop() {
  if (!priorita_del_filo()) QSKIP("per-thread priority is set on Linux and Windows only");
#ifdef Q_OS_WIN
  const PrioritaDelFilo attesa = kPrioritaCeduta;
#else
  const PrioritaDelFilo attesa = *priorita_del_filo();
#endif
  QAtomicInt livello(-100), politica(-1);
  sistema::Consegna consegna;
  consegna.imposta_desktop([&livello, &politica](const QUrl&) {
    livello = priorita_del_filo()->livello;
    politica = priorita_del_filo()->politica;
    return true;
  });
  bool risposto = false;
  std::thread([&consegna, &risposto] {
    sistema::cedi_al_filo_dell_interfaccia();
    consegna.apri(QUrl("prova:/una"), [&risposto](sistema::Risposta) { risposto = true; });
  }).join();
  QTRY_VERIFY(risposto);
  QCOMPARE(livello.loadAcquire(), attesa.livello);
  QCOMPARE(politica.loadAcquire(), attesa.politica);
}

void TestConsegna::filoDellaRichiesta_iProcessoriDelProgramma() {
#ifndef Q_OS_LINUX
  QSKIP("the writer is kept off a processor on Linux only");
#else
  cpu_set_t programma;
  CPU_ZERO(&programma);
  QCOMPARE(sched_getaffinity(0, sizeof programma, &programma), 0);
  int primo = 0;
  while (primo < CPU_SETSIZE && !CPU_ISSET(primo, &programma)) ++primo;
  if (CPU_COUNT(&programma) < 2) QSKIP("needs two processors");
  std::atomic<bool> visto{false};
  cpu_set_t suoi;
  CPU_ZERO(&suoi);
  sistema::Consegna consegna;
  consegna.imposta_desktop([&suoi, &visto](const QUrl&) {
    sched_getaffinity(0, sizeof suoi, &suoi);
    visto = true;
    return true;
  });
  bool risposto = false;
  // Asked from a thread held to one processor, as the writer may be.
  std::thread([&consegna, &risposto, primo] {
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(primo, &uno);
    sched_setaffinity(0, sizeof uno, &uno);
    consegna.apri(QUrl("prova:/una"), [&risposto](sistema::Risposta) { risposto = true; });
  }).join();
  QTRY_VERIFY(risposto);
  QVERIFY(visto);
  QVERIFY2(CPU_EQUAL(&suoi, &programma),
           qPrintable(QStringLiteral("%1 processori invece di %2").arg(CPU_COUNT(&suoi)).arg(CPU_COUNT(&programma))));
#endif
}

// The writer's last runs as the program ends: their viewers are started
// though the event loop no longer runs, and no answer reaches what has gone.
void TestConsegna::distrutta_avviaQuantoChiestoSenzaDirlo() {
  QSemaphore presi;
  int risposte = 0;
  {
    sistema::Consegna consegna;
    consegna.imposta_desktop([&presi](const QUrl&) {
      presi.release();
      return true;
    });
    std::thread([&consegna, &risposte] {
      for (int i = 0; i < 3; ++i) consegna.apri(QUrl("prova:/ultima"), [&risposte](sistema::Risposta) { ++risposte; });
    }).join();
  }
  QVERIFY(presi.tryAcquire(3, 5000));
  QTest::qWait(50);
  QCOMPARE(risposte, 0);
  // Without a desktop (offscreen) the refusal comes at once, inside the
  // destructor: it is not told either, nor is what follows every answer.
  {
    sistema::Consegna consegna;
    consegna.dopo_ogni_risposta([&risposte] { ++risposte; });
    consegna.apri(QUrl("prova:/senza"), [&risposte](sistema::Risposta) { ++risposte; });
  }
  QCOMPARE(risposte, 0);
}

void TestConsegna::testoAttesa_data() {
  QTest::addColumn<int>("ms");
  QTest::addColumn<QString>("testo");
  QTest::newRow("un secondo") << 1000 << "entro 1 secondo";
  QTest::newRow("quattro secondi") << 4000 << "entro 4 secondi";
  QTest::newRow("meno di un secondo") << 300 << "entro 300 millisecondi";
}

void TestConsegna::testoAttesa() {
  QFETCH(int, ms);
  QFETCH(QString, testo);
  QCOMPARE(sistema::testo_attesa(std::chrono::milliseconds(ms)), testo);
}

QTEST_MAIN(TestConsegna)
#include "test_consegna.moc"
