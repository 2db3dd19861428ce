// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPushButton>
#include <QtTest>

#include "forms/pulsante.h"
#include "tests/forms/dipinti.h"

class TestPulsante : public QObject {
  Q_OBJECT
 private slots:
  void rilascio_dipintoDopoLAzione_data();
  void rilascio_dipintoDopoLAzione();
  void azioneCheCancellaIlPulsante_nessunAccessoDopo();
};

void TestPulsante::rilascio_dipintoDopoLAzione_data() {
  QTest::addColumn<bool>("tastiera");
  QTest::newRow("barra spaziatrice") << true;
  QTest::newRow("mouse") << false;
}

// The click still comes once and on release, as a push button's does; the
// button is painted released only after its action, not before it starts.
void TestPulsante::rilascio_dipintoDopoLAzione() {
  QFETCH(bool, tastiera);
  forms::Pulsante b(QStringLiteral("CONFERMA"));
  b.resize(200, 40);
  b.show();
  QVERIFY(QTest::qWaitForWindowExposed(&b));
  b.activateWindow();
  b.setFocus();
  QTest::qWait(20);
  Dipinti dipinti;
  b.installEventFilter(&dipinti);
  int clic = 0, dipinti_all_azione = -1;
  bool giu_all_azione = true;
  QObject::connect(&b, &QPushButton::clicked, &b, [&] {
    ++clic;
    dipinti_all_azione = dipinti.n;
    giu_all_azione = b.isDown();
  });
  const QPoint centro = b.rect().center();
  if (tastiera)
    QTest::keyPress(&b, Qt::Key_Space);
  else
    QTest::mousePress(&b, Qt::LeftButton, {}, centro);
  QCOMPARE(clic, 0);
  QVERIFY(b.isDown());
  QTest::qWait(20);  // the pressed look painted, whenever it comes
  const int premuto = dipinti.n;
  if (tastiera)
    QTest::keyRelease(&b, Qt::Key_Space);
  else
    QTest::mouseRelease(&b, Qt::LeftButton, {}, centro);
  QCOMPARE(clic, 1);
  QVERIFY(!giu_all_azione);
  QCOMPARE(dipinti_all_azione, premuto);    // nothing painted between the release and the action
  QTRY_VERIFY(dipinti.n.load() > premuto);  // painted released afterwards
  QVERIFY(!b.isDown());
  QVERIFY(b.updatesEnabled());
}

// Qt lets a slot delete the button it was clicked from; the held updates must
// not be given back to a button that is gone (the sanitizers' build sees it).
void TestPulsante::azioneCheCancellaIlPulsante_nessunAccessoDopo() {
  QPointer<forms::Pulsante> b = new forms::Pulsante(QStringLiteral("CONFERMA"));
  b->show();
  QVERIFY(QTest::qWaitForWindowExposed(b));
  QObject::connect(b, &QPushButton::clicked, b, [&b] { delete b.data(); });
  QTest::keyPress(b, Qt::Key_Space);
  QTest::keyRelease(b, Qt::Key_Space);
  QVERIFY(b.isNull());
}

QTEST_MAIN(TestPulsante)
#include "test_pulsante.moc"
