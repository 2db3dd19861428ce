// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's opener for real (xdg-open on PATH: a stand-in of the test's
// own), on a real X server: its exit status says whether the desktop took
// the file, one that stays running has found what to open it with, and a
// burst of requests to openers that stay costs no thread each.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sistema/consegna.h"

namespace {

// The threads of this process, as Linux counts them.
int fili() {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith("Threads:")) return riga.mid(8).trimmed().toInt();
  return -1;
}

}  // namespace

class TestApritore : public QObject {
  Q_OBJECT

  QTemporaryDir cartella_;
  QUrl file(const QString& nome) {
    const QString p = cartella_.filePath(nome);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write("x");
    return QUrl::fromLocalFile(p);
  }

 private slots:
  void statoDiUscita_presoORifiutato_data();
  void statoDiUscita_presoORifiutato();
  void apritoreCheResta_presoPrimaDelLimite();
  void moltiApritoriCheRestano_filiLimitati();
};

void TestApritore::statoDiUscita_presoORifiutato_data() {
  QTest::addColumn<int>("uscita");
  QTest::addColumn<int>("risposta");
  QTest::newRow("0, aperto") << 0 << int(sistema::Risposta::Consegnato);
  // xdg-open's own: 1 a syntax error, 2 a file that is not there, 3 no application, 4 the action failed.
  for (int u : {1, 2, 3, 4}) QTest::addRow("%d", u) << u << int(sistema::Risposta::Rifiutato);
}

void TestApritore::statoDiUscita_presoORifiutato() {
  QFETCH(int, uscita);
  QFETCH(int, risposta);
  sistema::Consegna consegna;
  QList<sistema::Risposta> risposte;
  QElapsedTimer t;
  t.start();
  consegna.apri(file(QString("esce-%1.jpg").arg(uscita)), [&](sistema::Risposta r) { risposte << r; });
  QTRY_COMPARE_WITH_TIMEOUT(risposte.size(), 1, 10000);
  QCOMPARE(int(risposte[0]), risposta);
  QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));  // as soon as it ends
}

// An opener that runs what it opened until that closes (xdg-open on a bare
// desktop): taken, within the program's bound, never "no answer".
void TestApritore::apritoreCheResta_presoPrimaDelLimite() {
  sistema::Consegna consegna;
  QList<sistema::Risposta> risposte;
  QElapsedTimer t;
  t.start();
  consegna.apri(file("resta.jpg"), [&](sistema::Risposta r) { risposte << r; });
  QTRY_COMPARE_WITH_TIMEOUT(risposte.size(), 1, 10000);
  QCOMPARE(risposte[0], sistema::Risposta::Consegnato);
  QVERIFY2(t.elapsed() < sistema::Consegna::kAttesaPredefinita.count(), qPrintable(QString::number(t.elapsed())));
}

// Two hundred viewers left open: each is followed by the one reaper, none by a thread of its own.
void TestApritore::moltiApritoriCheRestano_filiLimitati() {
  sistema::Consegna consegna;
  const int prima = fili();
  int risposte = 0;
  int massimo = 0;
  for (int i = 0; i < 200; ++i) {
    consegna.apri(file(QString("resta-%1.jpg").arg(i)), [&](sistema::Risposta) { ++risposte; });
    massimo = qMax(massimo, fili());
  }
  QTRY_COMPARE_WITH_TIMEOUT(risposte, 200, 20000);
  massimo = qMax(massimo, fili());
  QVERIFY2(massimo - prima <= 3, qPrintable(QString("%1 fili, prima %2").arg(massimo).arg(prima)));
}

QTEST_MAIN(TestApritore)
#include "test_apritore.moc"
