// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's JPEG: where libjpeg-turbo encodes it directly, the bytes are
// exactly those of Qt's own plugin, for the diagrams themselves and for
// pictures that reach every branch (sizes, pixel formats, densities).
#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtTest>

#include "calc/griglia_tensioni.h"
#include "output/jpeg.h"
#include "output/jpeg_diretto.h"
#include "output/pittore.h"
#include "tests/comune/diagramma_di_prova.h"

namespace {

QByteArray con_qt(const QImage& immagine) {
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  QImageWriter w(&b, "jpeg");
  return w.write(immagine) ? jpeg : QByteArray();
}

QImage diagramma(double C, double B, double D) {
  const calc::ParametriFondazione p{.C = C, .B = B, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(QDir::tempPath()));
  return diagramma_di_prova(p, fonti);
}

// Every pixel its own colour: the colour conversion and the coefficients show.
QImage rumore(int larghezza, int altezza, QImage::Format formato) {
  QImage i(larghezza, altezza, formato);
  QRandomGenerator g(1234);
  for (int y = 0; y < altezza; ++y)
    for (int x = 0; x < larghezza; ++x) i.setPixel(x, y, g.generate());
  return i;
}

QImage con_densita(QImage i, int dpm_x, int dpm_y) {
  i.setDotsPerMeterX(dpm_x);
  i.setDotsPerMeterY(dpm_y);
  return i;
}

}  // namespace

class TestJpeg : public QObject {
  Q_OBJECT

 private slots:
  void comeIlPluginDiQt_data();
  void comeIlPluginDiQt();
  void altriFormati_alPluginDiQt();
  void troppoLarga_ilMotivoDelCodificatore();
};

void TestJpeg::comeIlPluginDiQt_data() {
  QTest::addColumn<QImage>("immagine");
  QTest::newRow("diagramma 1/1/1") << diagramma(1, 1, 1);
  QTest::newRow("diagramma 2/0.5/1.5") << diagramma(2, 0.5, 1.5);
  QTest::newRow("rumore 600x600") << rumore(600, 600, QImage::Format_RGB32);
  QTest::newRow("rumore 17x5, righe e colonne a metà blocco") << rumore(17, 5, QImage::Format_RGB32);
  QTest::newRow("ARGB32 con trasparenza") << rumore(33, 21, QImage::Format_ARGB32);
  QTest::newRow("ARGB32 premoltiplicato") << rumore(33, 21, QImage::Format_ARGB32_Premultiplied);
  QTest::newRow("72 dpi") << con_densita(rumore(16, 16, QImage::Format_RGB32), 2835, 2835);
  QTest::newRow("punti per cm, diversi") << con_densita(rumore(16, 16, QImage::Format_RGB32), 4000, 12000);
  QTest::newRow("un pixel") << rumore(1, 1, QImage::Format_RGB32);
}

void TestJpeg::comeIlPluginDiQt() {
  QFETCH(QImage, immagine);
  const QByteArray atteso = con_qt(immagine);
  QVERIFY(!atteso.isEmpty());
  const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(immagine);
  QVERIFY2(jpeg.ok(), qPrintable(jpeg.motivo()));
  QCOMPARE(jpeg->size(), atteso.size());
  QVERIFY(*jpeg == atteso);
#ifdef Q_OS_LINUX
  // Debian has libjpeg-turbo: the picture went through it, not through Qt's plugin.
  QVERIFY(output::codifica_jpeg_diretta(immagine).has_value());
#endif
}

// What the direct encoder does not take goes to Qt's plugin, with its bytes.
void TestJpeg::altriFormati_alPluginDiQt() {
  QImage grigia = rumore(20, 10, QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8);
  QImage testo = rumore(20, 10, QImage::Format_RGB32);
  testo.setText(QStringLiteral("Description"), QStringLiteral("diagramma"));
  for (const QImage& i : {grigia, rumore(20, 10, QImage::Format_RGB888), testo}) {
    QVERIFY(!output::codifica_jpeg_diretta(i).has_value());
    QCOMPARE(*output::codifica_jpeg(i), con_qt(i));
  }
  QVERIFY(!output::codifica_jpeg(QImage()).ok());
}

// Wider than JPEG allows (65,500 pixels): not encoded, and the user reads
// the encoder's own reason after the program's sentence.
void TestJpeg::troppoLarga_ilMotivoDelCodificatore() {
  QImage larga(70000, 1, QImage::Format_RGB32);
  larga.fill(Qt::white);
  const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(larga);
  QVERIFY(!jpeg.ok());
  const QString inizio = QStringLiteral("Impossibile codificare il diagramma in JPEG: ");
  QVERIFY2(jpeg.motivo().startsWith(inizio), qPrintable(jpeg.motivo()));
  QVERIFY2(jpeg.motivo().size() > inizio.size() + 1, qPrintable(jpeg.motivo()));
#ifdef Q_OS_LINUX
  // libjpeg's reason, from the direct encoder.
  QVERIFY2(jpeg.motivo().contains(QStringLiteral("65500")), qPrintable(jpeg.motivo()));
#endif
}

QTEST_MAIN(TestJpeg)
#include "test_jpeg.moc"
