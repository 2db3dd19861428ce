// Threads started for whoever asks, by the starter's own thread.
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <thread>

#include "sistema/avviatore.h"

class TestAvviatore : public QObject {
  Q_OBJECT

 private slots:
  void distruttore_avviaPrimaQuantoChiesto();
  void ogniFilo_unFiloNuovo();
};

// Destroyed at once after many requests: none of them is lost (the viewer's
// request of a run made just before the program ends must still start).
void TestAvviatore::distruttore_avviaPrimaQuantoChiesto() {
  constexpr int kRichieste = 200;
  QSemaphore partiti;
  {
    sistema::Avviatore avviatore;
    for (int i = 0; i < kRichieste; ++i) avviatore.avvia([&partiti] { partiti.release(); });
  }
  QVERIFY2(partiti.tryAcquire(kRichieste, 10000), qPrintable(QString::number(partiti.available())));
}

// Each on a thread of its own, neither the asker's nor the starter's: one that
// blocks holds up no other.
void TestAvviatore::ogniFilo_unFiloNuovo() {
  QSemaphore via, fatti;
  std::atomic<std::thread::id> primo, secondo;  // atomic: Qt's semaphore is not seen by TSan
  sistema::Avviatore avviatore;
  const auto libera = qScopeGuard([&via] { via.release(); });  // a failed check leaves nothing held
  avviatore.avvia([&] {
    primo = std::this_thread::get_id();
    via.acquire();  // held until the second has run
    fatti.release();
  });
  avviatore.avvia([&] {
    secondo = std::this_thread::get_id();
    fatti.release();
    via.release();
  });
  QVERIFY(fatti.tryAcquire(2, 10000));
  QVERIFY(primo.load() != secondo.load());
  QVERIFY(primo.load() != std::thread::id());
  QVERIFY(primo.load() != std::this_thread::get_id());
}

QTEST_GUILESS_MAIN(TestAvviatore)
#include "test_avviatore.moc"
