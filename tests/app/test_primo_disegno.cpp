// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up's deferred work: run once, after the window's first paint.
#include <QPainter>
#include <QWidget>
#include <QtTest>

#include "app/primo_disegno.h"

namespace {

// Counts its paints, as the start screen would be drawn.
class Contata : public QWidget {
 public:
  int disegni = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    ++disegni;
  }
};

}  // namespace

class TestPrimoDisegno : public QObject {
  Q_OBJECT

 private slots:
  void lavoro_unaVoltaDopoIlPrimoDisegno();
};

void TestPrimoDisegno::lavoro_unaVoltaDopoIlPrimoDisegno() {
  Contata w;
  int volte = 0;
  int disegni_prima_del_lavoro = -1;
  app::dopo_il_primo_disegno(&w, [&] {
    ++volte;
    disegni_prima_del_lavoro = w.disegni;
  });
  QCoreApplication::processEvents();
  QCOMPARE(volte, 0);  // not before the window is shown and painted
  w.resize(200, 100);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTRY_COMPARE(volte, 1);
  QCOMPARE(disegni_prima_del_lavoro, 1);
  w.update();
  QTRY_VERIFY(w.disegni >= 2);
  QTest::qWait(20);
  QCOMPARE(volte, 1);  // once only
}

QTEST_MAIN(TestPrimoDisegno)
#include "test_primo_disegno.moc"
