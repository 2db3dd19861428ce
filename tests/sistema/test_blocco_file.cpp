// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sistema/blocco_file.h"

namespace {

// The calling thread's voluntary context switches so far (each sleep is one);
// -1 where unknown. Linux's own count: under wine the same file counts a
// thread's every call to the wine server.
long sveglie_del_filo() {
#ifdef Q_OS_LINUX
  QFile f(QStringLiteral("/proc/thread-self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("voluntary_ctxt_switches:")) return riga.mid(24).trimmed().toLong();
#endif
  return -1;
}

}  // namespace

// Another copy's turn on a report, waited for.
class TestBloccoFile : public QObject {
  Q_OBJECT

 private slots:
  void attesaLunga_tentativiSempreMenoFitti();
  void lasciatoDallAltro_presoSubito();
};

// Waiting two seconds for a lock another holds: soon at first, then at most
// every kPassoMassimo; polled every 5 ms it woke some 400 times.
void TestBloccoFile::attesaLunga_tentativiSempreMenoFitti() {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("rel.html.lock");
  sistema::Blocco tenuto(percorso);
  QVERIFY(*tenuto.prova());
  long sveglie = -1;
  bool preso = true;
  qint64 durata = 0;
  std::thread([&] {
    sistema::Blocco io(percorso);
    const long prima = sveglie_del_filo();
    QElapsedTimer t;
    t.start();
    const sistema::Risultato<bool> r = io.prendi(std::chrono::milliseconds(2000));
    durata = t.elapsed();
    preso = !r || *r;
    if (prima >= 0) sveglie = sveglie_del_filo() - prima;
  }).join();
  QVERIFY(!preso);
  QVERIFY2(durata >= 2000 && durata < 4000, qPrintable(QString::number(durata)));
  if (sveglie < 0) QSKIP("this system does not count a thread's sleeps");
  QVERIFY2(sveglie <= 2000 / sistema::Blocco::kPassoMassimo.count() + 15, qPrintable(QString::number(sveglie)));
}

// However long it has waited, the lock is taken within a step of its release.
void TestBloccoFile::lasciatoDallAltro_presoSubito() {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("rel.html.lock");
  auto tenuto = std::make_unique<sistema::Blocco>(percorso);
  QVERIFY(*tenuto->prova());
  std::atomic<qint64> preso_a{-1};
  QElapsedTimer t;
  t.start();
  std::thread attende([&] {
    sistema::Blocco io(percorso);
    const sistema::Risultato<bool> r = io.prendi(std::chrono::milliseconds(10000));
    if (r && *r) preso_a = t.elapsed();
  });
  QTest::qWait(1500);
  const qint64 lasciato = t.elapsed();
  tenuto.reset();
  attende.join();
  QVERIFY(preso_a >= 0);
  QVERIFY2(preso_a - lasciato < sistema::Blocco::kPassoMassimo.count() + 400,
           qPrintable(QString("%1 ms").arg(preso_a - lasciato)));
}

QTEST_GUILESS_MAIN(TestBloccoFile)
#include "test_blocco_file.moc"
