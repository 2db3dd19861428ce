// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "calcola/avanzamento.h"

// The progress line's counts, grouped by thousands as an Italian reader writes them.
class TestAvanzamento : public QObject {
  Q_OBJECT

 private slots:
  void migliaia_data();
  void migliaia();
};

// 999 and 1000 sit on either side of the first dot. 100000 has a full leading group of three,
// where a careless grouping would write ".100.000".
void TestAvanzamento::migliaia_data() {
  QTest::addColumn<qint64>("n");
  QTest::addColumn<QString>("scritto");
  QTest::newRow("zero") << qint64(0) << "0";
  QTest::newRow("una cifra") << qint64(7) << "7";
  QTest::newRow("tre cifre") << qint64(100) << "100";
  QTest::newRow("il più grande senza punto") << qint64(999) << "999";
  QTest::newRow("mille") << qint64(1000) << "1.000";
  QTest::newRow("cinque cifre") << qint64(15000) << "15.000";
  QTest::newRow("sei cifre") << qint64(100000) << "100.000";
  QTest::newRow("milioni") << qint64(1234567) << "1.234.567";
  // The minus sign stays in front and is not counted as a digit of the first group.
  QTest::newRow("negativo") << qint64(-1000) << "-1.000";
}

void TestAvanzamento::migliaia() {
  QFETCH(qint64, n);
  QFETCH(QString, scritto);
  QCOMPARE(calcola::migliaia(n), scritto);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file, not in
// a header.
QTEST_MAIN(TestAvanzamento)
#include "test_avanzamento.moc"
