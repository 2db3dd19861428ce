// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include "sistema/mietitore.h"

extern char** environ;

namespace {

// A child of this test running `comando` with /bin/sh; its PID.
pid_t avvia(const char* comando) {
  pid_t pid = -1;
  const char* argomenti[] = {"/bin/sh", "-c", comando, nullptr};
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argomenti), environ) != 0) return -1;
  return pid;
}

// What the reaper told of one child, from its thread.
struct Detto {
  std::atomic<int> volte{0};
  std::atomic<bool> uscito{false};
};

// Follows `pid` for `entro`, telling `detto` (held by the reaper as long as it needs it).
void segui(pid_t pid, std::chrono::milliseconds entro, const std::shared_ptr<Detto>& detto) {
  sistema::segui_il_figlio(pid, entro, [detto](bool u) {
    detto->uscito = u;
    ++detto->volte;
  });
}

int descrittori_aperti() {
  return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

}  // namespace

// The one thread that waits for the programs the hand-off starts.
class TestMietitore : public QObject {
  Q_OBJECT

 private slots:
  void esito_data();
  void esito();
  void dueScadenze_laPiuVicinaNonAspettaLAltra();
  void figliFiniti_nessunDescrittoreResta();
  void chiestoDaMoltiFili_ogniFiglioDettoUnaVolta();
};

void TestMietitore::esito_data() {
  QTest::addColumn<QByteArray>("comando");
  QTest::addColumn<bool>("uccidi");
  QTest::addColumn<bool>("uscito");
  QTest::newRow("finito bene") << QByteArray("exit 0") << false << true;
  QTest::newRow("finito con un errore") << QByteArray("exit 3") << false << false;
  QTest::newRow("ucciso da un segnale") << QByteArray("exec sleep 30") << true << false;
  QTest::newRow("ancora in corsa alla scadenza") << QByteArray("exec sleep 30") << false << true;
}

void TestMietitore::esito() {
  QFETCH(QByteArray, comando);
  QFETCH(bool, uccidi);
  QFETCH(bool, uscito);
  const pid_t pid = avvia(comando.constData());
  QVERIFY(pid > 0);
  const auto detto = std::make_shared<Detto>();  // the reaper may still hold it after the test
  segui(pid, std::chrono::milliseconds(uccidi ? 20000 : 500), detto);
  if (uccidi) QCOMPARE(::kill(pid, SIGKILL), 0);
  QTRY_COMPARE_WITH_TIMEOUT(detto->volte.load(), 1, 10000);
  QCOMPARE(detto->uscito.load(), uscito);
  if (!uccidi && comando.startsWith("exec sleep")) QCOMPARE(::kill(pid, SIGKILL), 0);  // ours, by its PID
  QTest::qWait(100);
  QCOMPARE(detto->volte.load(), 1);  // told once, its end after the bound included
}

// Two children that stay: each is told at its own bound, the nearer one first.
void TestMietitore::dueScadenze_laPiuVicinaNonAspettaLAltra() {
  const pid_t lontano = avvia("exec sleep 30");
  const pid_t vicino = avvia("exec sleep 30");
  QVERIFY(lontano > 0 && vicino > 0);
  const auto d_lontano = std::make_shared<Detto>();
  const auto d_vicino = std::make_shared<Detto>();
  QElapsedTimer tempo;
  tempo.start();
  segui(lontano, std::chrono::seconds(20), d_lontano);
  segui(vicino, std::chrono::milliseconds(200), d_vicino);
  QTRY_COMPARE_WITH_TIMEOUT(d_vicino->volte.load(), 1, 10000);
  QVERIFY2(tempo.elapsed() < 5000, qPrintable(QString::number(tempo.elapsed())));
  QCOMPARE(d_lontano->volte.load(), 0);
  QCOMPARE(::kill(lontano, SIGKILL), 0);
  QCOMPARE(::kill(vicino, SIGKILL), 0);
  QTRY_COMPARE_WITH_TIMEOUT(d_lontano->volte.load(), 1, 10000);
  QCOMPARE(d_lontano->uscito.load(), false);
}

// Followed through a process descriptor each: none stays open once its child is reaped.
void TestMietitore::figliFiniti_nessunDescrittoreResta() {
  // The reaper's own thread and pipe exist before the count.
  auto primo = std::make_shared<Detto>();
  segui(avvia("exit 0"), std::chrono::seconds(10), primo);
  QTRY_COMPARE_WITH_TIMEOUT(primo->volte.load(), 1, 10000);
  const int prima = descrittori_aperti();
  std::vector<std::shared_ptr<Detto>> detti;
  for (int i = 0; i < 20; ++i) {
    detti.push_back(std::make_shared<Detto>());
    segui(avvia("exit 0"), std::chrono::seconds(10), detti.back());
  }
  for (const auto& d : detti) QTRY_COMPARE_WITH_TIMEOUT(d->volte.load(), 1, 10000);
  QTRY_COMPARE_WITH_TIMEOUT(descrittori_aperti(), prima, 2000);
}

// Asked from many threads at once (the hand-offs come from the UI thread and
// the writer's): every child is followed and told once.
void TestMietitore::chiestoDaMoltiFili_ogniFiglioDettoUnaVolta() {
  constexpr int kFili = 8;
  constexpr int kFigli = 10;
  std::vector<std::shared_ptr<Detto>> detti(kFili * kFigli);
  for (auto& d : detti) d = std::make_shared<Detto>();
  std::vector<std::thread> fili;
  for (int f = 0; f < kFili; ++f)
    fili.emplace_back([f, &detti] {
      for (int i = 0; i < kFigli; ++i) {
        const auto& d = detti[f * kFigli + i];
        segui(avvia("exit 0"), std::chrono::seconds(10), d);
      }
    });
  for (std::thread& t : fili) t.join();
  for (const auto& d : detti) {
    QTRY_COMPARE_WITH_TIMEOUT(d->volte.load(), 1, 10000);
    QCOMPARE(d->uscito.load(), true);
  }
}

QTEST_GUILESS_MAIN(TestMietitore)
#include "test_mietitore.moc"
