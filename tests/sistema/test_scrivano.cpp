#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include "sistema/scrivano.h"

#include "tests/comune/supporto.h"

class TestScrivano : public QObject {
  Q_OBJECT

 private slots:
  void esiti_nellOrdine_sulThreadCheHaAccodato();
  void attendi_consegnaSenzaCicloDegliEventi();
  void distruttore_aspettaOgniLavoroAccodato();
  void esitoSenzaDestinatario_erroreSuStandardError();
  void filoDelloScrivano_cedeAllInterfaccia();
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
  QVERIFY(!s.occupato());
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
  QVERIFY(s.occupato());
  std::thread apri([&via] {
    QThread::msleep(50);
    via.release();
  });
  s.attendi();
  QVERIFY(fatto);  // handed back before attendi() returned, not later by the event loop
  QVERIFY(!s.occupato());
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

QTEST_MAIN(TestScrivano)
#include "test_scrivano.moc"
