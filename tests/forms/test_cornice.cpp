// SPDX-License-Identifier: GPL-3.0-or-later
// The data windows' frame draws its frame and caption once and copies them:
// it must look exactly like the group box it stands for, after every change
// the style draws from, and in any part repainted alone.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "forms/cornice.h"

namespace {

// A window of the data windows' size with its frame, a field inside.
struct Finestra {
  QWidget finestra;
  QGroupBox* cornice;
  explicit Finestra(bool copiata) {
    finestra.resize(700, 300);
    cornice = copiata ? new forms::Cornice(QStringLiteral("Dati Fondazione"), &finestra)
                      : new QGroupBox(QStringLiteral("Dati Fondazione"), &finestra);
    cornice->setFont(QFont(QStringLiteral("Arial"), 9));
    cornice->setGeometry(10, 10, 650, 250);
    (new QLineEdit(QStringLiteral("1"), cornice))->setGeometry(100, 60, 80, 24);
  }
  // The window painted within `zona` only, over a colour no style uses.
  QImage dipinta(const QRegion& zona) {
    // At the screen's pixel ratio, as the window's own picture is (150 % in one run).
    const qreal rapporto = finestra.devicePixelRatioF();
    QImage i(finestra.size() * rapporto, QImage::Format_RGB32);
    i.setDevicePixelRatio(rapporto);
    i.fill(Qt::magenta);
    finestra.render(&i, QPoint(), zona);
    return i;
  }
};

using Cambio = std::function<void(QGroupBox&)>;

// The largest difference of one channel between two pictures of one size.
int scarto(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 256;
  int massimo = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      massimo = std::max(
          {massimo, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return massimo;
}

}  // namespace

Q_DECLARE_METATYPE(Cambio)

class TestCornice : public QObject {
  Q_OBJECT

 private slots:
  void comeLaCorniceDelloStile_data();
  void comeLaCorniceDelloStile();
  void sulloSchermo_comeLaCorniceDelloStile();
};

void TestCornice::comeLaCorniceDelloStile_data() {
  QTest::addColumn<Cambio>("cambio");
  QTest::addColumn<QRect>("zona");
  const QRect tutta(0, 0, 700, 300);
  const Cambio nessuno = [](QGroupBox&) {};
  QTest::newRow("com'è") << nessuno << tutta;
  QTest::newRow("un riquadro sul bordo") << nessuno << QRect(5, 3, 70, 40);
  QTest::newRow("un riquadro dentro") << nessuno << QRect(303, 101, 51, 37);
  QTest::newRow("didascalia cambiata") << Cambio([](QGroupBox& c) { c.setTitle(QStringLiteral("Dati Generali")); })
                                       << tutta;
  QTest::newRow("carattere cambiato") << Cambio([](QGroupBox& c) { c.setFont(QFont(QStringLiteral("Arial"), 14)); })
                                      << tutta;
  QTest::newRow("ridimensionata") << Cambio([](QGroupBox& c) { c.resize(400, 180); }) << tutta;
  QTest::newRow("spostata") << Cambio([](QGroupBox& c) { c.move(40, 30); }) << tutta;
  QTest::newRow("disabilitata") << Cambio([](QGroupBox& c) { c.setEnabled(false); }) << tutta;
  QTest::newRow("tavolozza propria") << Cambio([](QGroupBox& c) {
    QPalette p = c.palette();
    p.setColor(QPalette::WindowText, Qt::darkGreen);
    c.setPalette(p);
  }) << tutta;
  QTest::newRow("tavolozza della finestra") << Cambio([](QGroupBox& c) {
    QPalette p = c.parentWidget()->palette();
    p.setColor(QPalette::Window, QColor(200, 230, 255));
    c.parentWidget()->setPalette(p);
  }) << tutta;
  QTest::newRow("stile cambiato") << Cambio([](QGroupBox& c) {
    static const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    c.setStyle(windows.get());
  }) << tutta;
}

// Drawn once before the change, so that a picture kept too long shows; then
// only `zona` painted again, so that a part copied from the wrong place shows.
// One level of one channel apart at most: the style stretches its frame's
// edges a shade differently on a picture of their own than on the window's.
void TestCornice::comeLaCorniceDelloStile() {
  QFETCH(Cambio, cambio);
  QFETCH(QRect, zona);
  Finestra stile(false), copiata(true);
  QVERIFY(scarto(copiata.dipinta(QRect(0, 0, 700, 300)), stile.dipinta(QRect(0, 0, 700, 300))) <= 1);
  cambio(*stile.cornice);
  cambio(*copiata.cornice);
  QVERIFY(scarto(copiata.dipinta(zona), stile.dipinta(zona)) <= 1);
}

// On the screen, through the window's own picture: the frame paints the
// background the window leaves to it, being opaque.
void TestCornice::sulloSchermo_comeLaCorniceDelloStile() {
  Finestra stile(false), copiata(true);
  QImage viste[2];
  int i = 0;
  for (Finestra* f : {&stile, &copiata}) {
    // Neither field takes the focus: the two windows alike, whichever is active.
    for (QWidget* w : f->finestra.findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    f->finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->finestra));
    f->finestra.repaint();
    viste[i++] = f->finestra.screen()->grabWindow(f->finestra.winId()).toImage();
  }
  QVERIFY(!viste[0].isNull());
  QVERIFY(scarto(viste[1], viste[0]) <= 1);
}

QTEST_MAIN(TestCornice)
#include "test_cornice.moc"
