// SPDX-License-Identifier: GPL-3.0-or-later
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <unistd.h>
#endif

#include "sistema/priorita.h"
#include "sistema/scrivano.h"

#include "tests/comune/supporto.h"

class TestScrivano : public QObject {
  Q_OBJECT

 private slots:
  void esiti_nellOrdine_sulThreadCheHaAccodato();
  void dueStadi_ilSeguentePreparatoMentreIlPrecedenteScrive();
  void attendi_consegnaSenzaCicloDegliEventi();
  void distruttore_aspettaOgniLavoroAccodato();
  void esitoSenzaDestinatario_erroreSuStandardError();
  void filoDelloScrivano_cedeAllInterfaccia();
  void filoDelloScrivano_lontanoDalProcessoreDiChiAccoda_data();
  void filoDelloScrivano_lontanoDalProcessoreDiChiAccoda();
  void codaPiena_ilProcessoreDopoLAttesa();
  void dopoLaRisposta_dopoIRidisegniSoloConDueProcessori_data();
  void dopoLaRisposta_dopoIRidisegniSoloConDueProcessori();
  void dopoLaRisposta_parteSeIlFiloNonTornaAlCiclo_data();
  void dopoLaRisposta_parteSeIlFiloNonTornaAlCiclo();
};

void TestScrivano::esiti_nellOrdine_sulThreadCheHaAccodato() {
  sistema::Scrivano s;
  QList<int> ordine;
  std::atomic<bool> altrove{true};
  for (int i = 0; i < 20; ++i)
    s.accoda(
        [i, &altrove]() -> sistema::Esito {
          if (QThread::currentThread() == QCoreApplication::instance()->thread()) altrove = false;
          return {i % 2 ? QString::number(i) : QString(), {}};
        },
        [i, &ordine](const sistema::Esito& e) {
          QCOMPARE(QThread::currentThread(), QCoreApplication::instance()->thread());
          QCOMPARE(e.ok(), i % 2 == 0);
          ordine << i;
        });
  QTRY_COMPARE(ordine.size(), 20);  // through the event loop
  QVERIFY(altrove);
  for (int i = 0; i < 20; ++i) QCOMPARE(ordine[i], i);
}

namespace {

// Lets a held job go before its Scrivano is destroyed, when a check has failed first.
struct GuardiaDelDisco {
  QSemaphore& disco;
  ~GuardiaDelDisco() { disco.release(); }
};

}  // namespace

// While one job's second stage holds the disk, the next job's first stage
// runs, and only that one; the second stages keep the order given.
void TestScrivano::dueStadi_ilSeguentePreparatoMentreIlPrecedenteScrive() {
  QSemaphore disco;
  sistema::Scrivano s;
  const GuardiaDelDisco guardia{disco};
  std::mutex m;
  std::vector<int> scritti;
  std::array<std::atomic<bool>, 3> preparato{};
  for (int i = 0; i < 3; ++i)
    s.accoda_in_due([&, i]() -> sistema::Scrivano::Lavoro {
      preparato[i] = true;
      return [&, i]() -> sistema::Esito {
        if (i == 0) disco.acquire();
        const std::lock_guard<std::mutex> l(m);
        scritti.push_back(i);
        return {};
      };
    });
  QTRY_VERIFY(preparato[1].load());  // the first job still on the disk
  QThread::msleep(50);
  QVERIFY2(!preparato[2], "two jobs made ahead of the disk");
  {
    const std::lock_guard<std::mutex> l(m);
    QVERIFY(scritti.empty());
  }
  disco.release();
  s.attendi();
  QCOMPARE(scritti, (std::vector<int>{0, 1, 2}));
  QVERIFY(preparato[2]);
}

void TestScrivano::attendi_consegnaSenzaCicloDegliEventi() {
  sistema::Scrivano s;
  QSemaphore via;
  bool fatto = false;
  s.accoda([&via]() -> sistema::Esito {
    via.acquire();
    return {};
  });
  s.accoda([]() -> sistema::Esito { return {}; }, [&fatto](const sistema::Esito&) { fatto = true; });
  std::thread apri([&via] {
    QThread::msleep(50);
    via.release();
  });
  s.attendi();
  QVERIFY(fatto);  // handed back before attendi() returned, not later by the event loop
  apri.join();
}

void TestScrivano::distruttore_aspettaOgniLavoroAccodato() {
  auto s = std::make_unique<sistema::Scrivano>();
  QSemaphore via;
  std::atomic<int> finiti{0};
  s->accoda([&]() -> sistema::Esito {
    via.acquire();
    ++finiti;
    return {};
  });
  for (int i = 0; i < 3; ++i)
    s->accoda([&finiti]() -> sistema::Esito {
      QThread::msleep(10);
      ++finiti;
      return {};
    });
  std::thread apri([&via] {
    QThread::msleep(50);
    via.release();
  });
  s.reset();
  QCOMPARE(finiti.load(), 4);
  apri.join();
}

void TestScrivano::esitoSenzaDestinatario_erroreSuStandardError() {
  auto s = std::make_unique<sistema::Scrivano>();
  s->accoda(
      []() -> sistema::Esito {
        return {QStringLiteral("Diagramma non salvato: disco pieno."), {}};
      },
      [](const sistema::Esito&) { QFAIL("handed back after its owner was gone"); });
  QTest::ignoreMessage(QtWarningMsg, "Diagramma non salvato: disco pieno.");
  s.reset();  // before the event loop could hand it back
}

// The writer's thread runs below the UI thread's priority, which stays as it was.
void TestScrivano::filoDelloScrivano_cedeAllInterfaccia() {
  if (!priorita_del_filo()) QSKIP("per-thread priority is set on Linux and Windows only");
  const PrioritaDelFilo qui = *priorita_del_filo();
  PrioritaDelFilo sua{-100, -1};
  sistema::Scrivano scrivano;
  scrivano.accoda([&sua]() -> sistema::Esito {
    sua = *priorita_del_filo();
    return {};
  });
  scrivano.attendi();
  QCOMPARE(sua.livello, kPrioritaCeduta.livello);
  QCOMPARE(sua.politica, kPrioritaCeduta.politica);
  QCOMPARE(priorita_del_filo()->livello, qui.livello);
  QCOMPARE(priorita_del_filo()->politica, qui.politica);
}

#ifdef Q_OS_LINUX
namespace {

cpu_set_t affinita() {
  cpu_set_t m;
  CPU_ZERO(&m);
  sched_getaffinity(0, sizeof m, &m);
  return m;
}

cpu_set_t solo(int processore) {
  cpu_set_t m;
  CPU_ZERO(&m);
  CPU_SET(processore, &m);
  return m;
}

bool fissa(const cpu_set_t& m) {
  return sched_setaffinity(0, sizeof m, &m) == 0;
}

}  // namespace
#endif

void TestScrivano::filoDelloScrivano_lontanoDalProcessoreDiChiAccoda_data() {
  QTest::addColumn<int>("processori");  // allowed to the writer; 0: all of this machine's
  QTest::addColumn<bool>("evitato");    // kept off the processor the job was queued from
  QTest::newRow("tutti") << 0 << true;
  QTest::newRow("tre") << 3 << true;
  QTest::newRow("due: l'altro e' del server grafico") << 2 << false;
  QTest::newRow("uno") << 1 << false;
}

void TestScrivano::filoDelloScrivano_lontanoDalProcessoreDiChiAccoda() {
#ifndef Q_OS_LINUX
  QSKIP("the writer is kept off the UI thread's processor on Linux only");
#else
  QFETCH(int, processori);
  QFETCH(bool, evitato);
  const cpu_set_t tutti = affinita();
  std::vector<int> consentiti;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &tutti)) consentiti.push_back(c);
  if (processori == 0 && consentiti.size() < 3) QSKIP("needs three processors");
  if (consentiti.size() < std::size_t(std::max(processori, 2))) QSKIP("needs more processors");
  struct Ripristina {
    cpu_set_t m;
    ~Ripristina() { fissa(m); }
  } ripristina{tutti};
  cpu_set_t suoi = tutti;  // what the writer will be allowed
  if (processori > 0) {
    CPU_ZERO(&suoi);
    for (int i = 0; i < processori; ++i) CPU_SET(consentiti[i], &suoi);
  }
  QVERIFY(fissa(suoi));
  sistema::Scrivano scrivano;  // its thread is allowed what this one is now
  // Queued from one processor, then another, then the first again: each job
  // avoids only the one it came from.
  for (const int da : {consentiti[0], consentiti[1], consentiti[0]}) {
    QVERIFY(fissa(solo(da)));
    QCOMPARE(sistema::processore_attuale(), da);
    int dove = -1;
    cpu_set_t maschera;
    CPU_ZERO(&maschera);
    scrivano.accoda([&dove, &maschera]() -> sistema::Esito {
      dove = sched_getcpu();
      maschera = affinita();
      return {};
    });
    scrivano.attendi();
    cpu_set_t attesa = suoi;
    if (evitato) {
      CPU_CLR(da, &attesa);
      QVERIFY2(dove != da, qPrintable(QStringLiteral("accodato da %1, eseguito su %2").arg(da).arg(dove)));
    }
    QVERIFY2(CPU_EQUAL(&maschera, &attesa),
             qPrintable(QStringLiteral("accodato da %1: %2 processori consentiti, attesi %3")
                            .arg(da)
                            .arg(CPU_COUNT(&maschera))
                            .arg(CPU_COUNT(&attesa))));
  }
#endif
}

// A caller that waited for room may have moved meanwhile: its job avoids the
// processor it handed the job over from, not the one it first asked on.
void TestScrivano::codaPiena_ilProcessoreDopoLAttesa() {
#ifndef Q_OS_LINUX
  QSKIP("the writer is kept off the UI thread's processor on Linux only");
#else
  const cpu_set_t tutti = affinita();
  std::vector<int> consentiti;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &tutti)) consentiti.push_back(c);
  if (consentiti.size() < 3) QSKIP("needs three processors");
  const int prima = consentiti[0], dopo = consentiti[1];
  sistema::Scrivano scrivano;
  QSemaphore via;
  // Held jobs queued from one processor, far more than the writer takes: the
  // stages and the queue fill, and the caller then waits for room.
  constexpr int kChiesti = 64;
  std::array<cpu_set_t, kChiesti> maschere{};
  std::atomic<pid_t> chi{0};
  std::atomic<int> accodati{0};
  std::thread chiede([&] {
    fissa(solo(prima));
    chi = gettid();
    for (int i = 0; i < kChiesti; ++i) {
      scrivano.accoda([&via, &maschere, i]() -> sistema::Esito {
        via.acquire();
        maschere[static_cast<std::size_t>(i)] = affinita();
        return {};
      });
      ++accodati;
    }
  });
  QTRY_VERIFY(accodati.load() > 0);
  int fermo = -1;
  while (fermo != accodati.load()) {
    fermo = accodati.load();
    QThread::msleep(100);
  }
  QVERIFY2(fermo < kChiesti, "the queue took every job without waiting");
  // Moved to another processor while it waits for room.
  const cpu_set_t altrove = solo(dopo);
  QCOMPARE(sched_setaffinity(chi, sizeof altrove, &altrove), 0);
  via.release(kChiesti);
  chiede.join();
  scrivano.attendi();
  const auto evita = [&tutti](int processore) {
    cpu_set_t m = tutti;
    CPU_CLR(processore, &m);
    return m;
  };
  const cpu_set_t prima_dell_attesa = evita(prima), dopo_l_attesa = evita(dopo);
  QVERIFY(CPU_EQUAL(&maschere[static_cast<std::size_t>(fermo - 1)], &prima_dell_attesa));
  const cpu_set_t& maschera = maschere[static_cast<std::size_t>(fermo)];
  QVERIFY2(
      CPU_EQUAL(&maschera, &dopo_l_attesa),
      qPrintable(QStringLiteral("evitato %1 invece di %2").arg(CPU_ISSET(prima, &maschera) ? dopo : prima).arg(dopo)));
#endif
}

#ifdef Q_OS_LINUX
namespace {

// Stands in for a window: an event posted to it as Qt posts a widget's
// repaint. The repaint takes a while, so that a writer started before it
// ends would see it not done.
class Ridisegno : public QObject {
 public:
  static inline const QEvent::Type kTipo = static_cast<QEvent::Type>(QEvent::registerEventType());
  std::atomic<bool> fatto{false};
  void chiedi() { QCoreApplication::postEvent(this, new QEvent(kTipo), Qt::LowEventPriority); }
  bool event(QEvent* e) override {
    if (e->type() != kTipo) return QObject::event(e);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fatto = true;
    return true;
  }
};

// Without the event loop: until `condizione` holds or `ms` have passed.
template <typename F>
bool senza_ciclo_entro(int ms, F condizione) {
  QElapsedTimer t;
  t.start();
  while (!condizione()) {
    if (t.elapsed() > ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace
#endif

// A run queued to wait for the window's answer starts, where the program has
// two processors or fewer, once the thread's event loop has delivered the
// repaints pending, those posted after the run too; with more processors it
// starts at once.
void TestScrivano::dopoLaRisposta_dopoIRidisegniSoloConDueProcessori_data() {
  QTest::addColumn<int>("processori");
  QTest::addColumn<bool>("attende");
  QTest::newRow("uno") << 1 << true;
  QTest::newRow("due") << 2 << true;
  QTest::newRow("tre: subito") << 3 << false;
}

void TestScrivano::dopoLaRisposta_dopoIRidisegniSoloConDueProcessori() {
#ifndef Q_OS_LINUX
  QSKIP("the processors are set from the test on Linux only");
#else
  QFETCH(int, processori);
  QFETCH(bool, attende);
  const SoloProcessori solo_questi(processori);
  if (!solo_questi.riuscito()) QSKIP("needs more processors");
  QCOMPARE(sistema::processori_consentiti(), processori);
  sistema::Scrivano s;
  Ridisegno finestra;
  std::atomic<bool> partito{false};
  std::atomic<bool> visto{false};  // the repaint done as the first stage started
  s.accoda_in_due(
      [&]() -> sistema::Scrivano::Lavoro {
        visto = finestra.fatto.load();
        partito = true;
        return {};
      },
      {}, sistema::Scrivano::Avvio::DopoLaRisposta);
  finestra.chiedi();  // the answer's repaint, asked after the click's run was queued
  if (attende) {
    QVERIFY(!senza_ciclo_entro(30, [&] { return partito.load(); }));
    QTRY_VERIFY(partito.load());
    QVERIFY2(visto, "started before the window was repainted");
  } else {
    QVERIFY(senza_ciclo_entro(5000, [&] { return partito.load(); }));
    QVERIFY(!visto);
  }
  s.attendi();
#endif
}

// The thread that queued the run waits for the writer, or never comes back to
// its event loop: the run starts all the same, at once where the thread waits.
void TestScrivano::dopoLaRisposta_parteSeIlFiloNonTornaAlCiclo_data() {
  QTest::addColumn<QString>("come");
  QTest::addColumn<bool>("subito");  // within half the longest wait, or only after it
  QTest::newRow("attendi") << "attendi" << true;
  QTest::newRow("un altro lavoro accodato") << "accoda" << true;
  QTest::newRow("lo scrivano distrutto") << "distrutto" << true;
  QTest::newRow("nulla: dopo l'attesa massima") << "nulla" << false;
}

void TestScrivano::dopoLaRisposta_parteSeIlFiloNonTornaAlCiclo() {
#ifndef Q_OS_LINUX
  QSKIP("the processors are set from the test on Linux only");
#else
  QFETCH(QString, come);
  QFETCH(bool, subito);
  const SoloProcessori uno(1);
  QVERIFY(uno.riuscito());
  auto s = std::make_unique<sistema::Scrivano>();
  std::atomic<bool> partito{false};
  QElapsedTimer t;
  t.start();
  s->accoda_in_due(
      [&]() -> sistema::Scrivano::Lavoro {
        partito = true;
        return {};
      },
      {}, sistema::Scrivano::Avvio::DopoLaRisposta);
  if (come == "attendi") s->attendi();
  if (come == "accoda") s->accoda([]() -> sistema::Esito { return {}; });
  if (come == "distrutto") s.reset();
  constexpr int kMassima = int(sistema::Scrivano::kAttesaMassima.count());
  QVERIFY(senza_ciclo_entro(20 * kMassima, [&] { return partito.load(); }));
  const qint64 dopo = t.elapsed();
  if (subito)
    QVERIFY2(dopo < kMassima / 2, qPrintable(QStringLiteral("partito dopo %1 ms").arg(dopo)));
  else
    QVERIFY2(dopo >= kMassima - 5, qPrintable(QStringLiteral("partito dopo %1 ms").arg(dopo)));
#endif
}

QTEST_MAIN(TestScrivano)
#include "test_scrivano.moc"
