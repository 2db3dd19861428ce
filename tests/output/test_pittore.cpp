// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the composed diagram: where the ink lands, the font it is drawn
// with, and the memory it is painted on.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "calc/griglia_tensioni.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "tests/comune/diagramma_di_prova.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

bool vicino(QRgb c, QColor atteso, int tolleranza = 40) {
  return qAbs(qRed(c) - atteso.red()) <= tolleranza && qAbs(qGreen(c) - atteso.green()) <= tolleranza &&
         qAbs(qBlue(c) - atteso.blue()) <= tolleranza;
}

calc::ParametriFondazione parametri(double C, double D) {
  return {.C = C, .B = C, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
}

QImage dipinto(double C, double D) {
  const calc::ParametriFondazione p = parametri(C, D);
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(QDir::tempPath()));
  return diagramma_di_prova(p, fonti);
}

// The rows of `img` between x0 and x1 (excluded) where a pixel is darker than light grey.
QList<int> righe_con_inchiostro(const QImage& img, int x0, int x1, int y0, int y1) {
  QList<int> righe;
  for (int y = qMax(0, y0); y < qMin(img.height(), y1); ++y)
    for (int x = qMax(0, x0); x < qMin(img.width(), x1); ++x)
      if (qGray(img.pixel(x, y)) < 160) {
        righe << y;
        break;
      }
  return righe;
}

}  // namespace

class TestPittore : public QObject {
  Q_OBJECT

 private slots:
  void pixel_pianoBluSfondoBianco();
  void testi_inchiostroNelRiquadroDellaPrimitiva_data();
  void testi_inchiostroNelRiquadroDellaPrimitiva();
  void arialNellaCartella_usato();
  void arialMessoNellaCartellaDopo_usatoAlCalcoloSeguente();
  void arialDiWindows_usatoSenzaQuelloDellaCartella();
  void teleRiprese_stessiPixelENessunaFiguraTenutaToccata();
};

// Each text's position is the top-left corner of its box: its ink must lie in
// the box, from its top down one font size (and a little for the descent),
// and none in the font size above it. Drawn one ascent too high, or with the
// position taken as the baseline, the ink leaves the box. Checked on the texts
// with nothing else drawn near them: the depths, the captions and the titles.
void TestPittore::testi_inchiostroNelRiquadroDellaPrimitiva_data() {
  QTest::addColumn<double>("C");
  QTest::addColumn<double>("D");
  QTest::newRow("1 / 1") << 1.0 << 1.0;
  QTest::newRow("2 / 0.5") << 2.0 << 0.5;
}

void TestPittore::testi_inchiostroNelRiquadroDellaPrimitiva() {
  QFETCH(double, C);
  QFETCH(double, D);
  const calc::ParametriFondazione p = parametri(C, D);
  const output::Disegno disegno = *output::componi_diagramma(calc::calcola_tensioni(p).grid, p);
  const QImage img = dipinto(C, D);
  double sinistra = img.width();  // left of every line: the depths' column
  for (const output::Primitiva& pr : disegno.primitive)
    if (pr.tipo == output::Primitiva::Tipo::Linea) sinistra = std::min({sinistra, pr.x1, pr.x2});
  auto altro_testo_sopra = [&](const output::Primitiva& questo, int dimensione) {
    return std::any_of(disegno.primitive.begin(), disegno.primitive.end(), [&](const output::Primitiva& o) {
      return &o != &questo && o.tipo == output::Primitiva::Tipo::Testo && o.y1 < questo.y1 &&
             o.y1 > questo.y1 - 2 * dimensione && std::abs(o.x1 - questo.x1) < 100;
    });
  };
  int provati = 0;
  for (const output::Primitiva& pr : disegno.primitive) {
    if (pr.tipo != output::Primitiva::Tipo::Testo) continue;
    const bool titolo = pr.carattere == output::Carattere::Titolo;
    if (!titolo && !(pr.colore == output::Colore::Nero && pr.x1 < sinistra)) continue;
    const int dimensione = titolo ? disegno.pixel_titolo : disegno.pixel_quote;
    const int x0 = int(pr.x1), larghezza = int(dimensione * 0.6 * double(pr.testo.size())) + 2;
    const int alto = int(std::floor(pr.y1));
    const QString dove = QString("«%1» at %2,%3").arg(QString::fromStdString(pr.testo)).arg(pr.x1).arg(pr.y1);
    const QList<int> dentro = righe_con_inchiostro(img, x0, x0 + larghezza, alto - 1, alto + dimensione + 2);
    QVERIFY2(dentro.size() >= dimensione / 2, qPrintable(dove + " has too little ink in its box"));
    if (!altro_testo_sopra(pr, dimensione)) {
      const QList<int> sopra = righe_con_inchiostro(img, x0, x0 + larghezza, alto - dimensione, alto - 1);
      QVERIFY2(sopra.isEmpty(), qPrintable(dove + QString(" has ink above its box, from row %1").arg(sopra.value(0))));
    }
    ++provati;
  }
  QVERIFY(provati >= 14);  // the twelve depths, "0.00", the two titles at least
}

void TestPittore::pixel_pianoBluSfondoBianco() {
  QByteArray jpeg = *output::codifica_jpeg(dipinto(1, 1));
  QBuffer b(&jpeg);
  QImageReader lettore(&b);
  QCOMPARE(lettore.format(), QByteArray("jpeg"));
  const QImage img = lettore.read();
  QCOMPARE(img.size(), QSize(600, 600));
  QVERIFY(!img.hasAlphaChannel());
  // The bearing plane at y = 186.64, width 4, from x = 96.77 to 387.10.
  // The caption's text lies over it between the foundation's edges.
  for (int x = 100; x <= 380; x += 4) {
    if (x > 190 && x < 296) continue;
    QVERIFY2(vicino(img.pixel(x, 186), Qt::blue), qPrintable(QString::number(x)));
  }
  QVERIFY(vicino(img.pixel(92, 186), Qt::white));
  QVERIFY(vicino(img.pixel(392, 186), Qt::white));
  for (QPoint p : {QPoint(5, 5), QPoint(590, 590), QPoint(500, 300), QPoint(20, 400), QPoint(300, 100)})
    QVERIFY2(vicino(img.pixel(p), Qt::white, 8), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
  // Some text was drawn: dark-blue-ish pixels in the first value's box.
  int blu = 0;
  for (int y = 215; y < 228; ++y)
    for (int x = 97; x < 125; ++x) blu += vicino(img.pixel(x, y), Qt::blue, 90) ? 1 : 0;
  QVERIFY2(blu > 5, qPrintable(QString::number(blu) + " " + QString::number(img.pixel(100, 220), 16)));
}

void TestPittore::arialNellaCartella_usato() {
  QTemporaryDir altra;
  const QString sostituto = CARATTERE_SERIF;
  if (!QFile::exists(sostituto)) QSKIP("fonts-liberation2 not installed");
  QVERIFY(QFile::copy(sostituto, altra.filePath("arial.ttf")));
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(altra.path()));
  const sistema::Risultato<QString> f = output::trova_font(fonti);
  QVERIFY(f.ok());
  QCOMPARE(*f, QString("Liberation Serif"));  // the file wins over the installed fonts
}

// The family found among the installed fonts is kept for the session, but a
// file the user copies into the folder afterwards still wins at the next run.
void TestPittore::arialMessoNellaCartellaDopo_usatoAlCalcoloSeguente() {
  QTemporaryDir cartella;
  const QString sostituto = CARATTERE_SERIF;
  if (!QFile::exists(sostituto)) QSKIP("fonts-liberation2 not installed");
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(cartella.path()));
  const sistema::Risultato<QString> prima = output::trova_font(fonti);
  QVERIFY2(prima.ok(), qPrintable(prima.motivo()));
  QVERIFY(*prima != QString("Liberation Serif"));
  QCOMPARE(*output::trova_font(fonti), *prima);
  QVERIFY(QFile::copy(sostituto, cartella.filePath("arial.ttf")));
  QCOMPARE(*output::trova_font(fonti), QString("Liberation Serif"));
}

void TestPittore::arialDiWindows_usatoSenzaQuelloDellaCartella() {
#ifndef Q_OS_WIN
  QSKIP("%WINDIR%\\Fonts is where Windows keeps Arial");
#else
  // The test prefix has Liberation Sans as C:\windows\Fonts\arial.ttf, as a
  // Windows machine has Arial there.
  QTemporaryDir vuota;
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(vuota.path()));
  const QString arial = QDir(qEnvironmentVariable("WINDIR")).absoluteFilePath("Fonts/arial.ttf");
  QVERIFY2(QFile::exists(arial), qPrintable(arial));
  QCOMPARE(fonti.file.value(1), arial);
  QCOMPARE(fonti.file.count(arial), 1);
  fonti.famiglie.clear();  // only the file may answer
  const sistema::Risultato<QString> f = output::trova_font(fonti);
  QVERIFY2(f.ok(), qPrintable(f.motivo()));
  QCOMPARE(*f, QString("Liberation Sans"));
#endif
}

void TestPittore::teleRiprese_stessiPixelENessunaFiguraTenutaToccata() {
  auto composto = [](double C, double D) {
    const calc::ParametriFondazione p{.C = C, .B = C, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
    return *output::componi_diagramma(calc::calcola_tensioni(p).grid, p);
  };
  const output::Disegno a = composto(1, 1);
  const output::Disegno b = composto(2, 0.5);
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(QDir::tempPath()));
  const QString famiglia = *output::trova_font(fonti);
  const QImage atteso_a = output::dipingi(a, famiglia);
  const QImage atteso_b = output::dipingi(b, famiglia);
  QVERIFY(atteso_a != atteso_b);

  output::Tele tele;
  QImage prima = output::dipingi(a, famiglia, &tele);
  const uchar* memoria = prima.constBits();
  prima = QImage();
  // Given back, the memory is painted again, and nothing of the earlier picture shows.
  const QImage seconda = output::dipingi(b, famiglia, &tele);
  QCOMPARE(seconda.constBits(), memoria);
  QCOMPARE(seconda, atteso_b);
  // A picture still held (the writer encoding it) is not painted over by the next run.
  const QImage terza = output::dipingi(a, famiglia, &tele);
  QVERIFY(terza.constBits() != memoria);
  QCOMPARE(terza, atteso_a);
  QCOMPARE(seconda, atteso_b);

  // A picture may outlive the Tele that gave it (the writer's last job at exit).
  QImage ultima;
  {
    output::Tele breve;
    ultima = output::dipingi(a, famiglia, &breve);
  }
  QCOMPARE(ultima, atteso_a);
  ultima = QImage();

#ifdef Q_OS_LINUX
  // A child started by fork() does not get the memory: if it did, the program's
  // own pages would be write-protected, and each paid for on the next painting.
  const QImage tela = tele.prendi();
  const pid_t figlio = fork();
  if (figlio == 0) {
    unsigned char residente = 0;
    _exit(mincore(const_cast<uchar*>(tela.constBits()), 4096, &residente) == -1 && errno == ENOMEM ? 0 : 1);
  }
  int uscita = 0;
  QCOMPARE(waitpid(figlio, &uscita, 0), figlio);
  QVERIFY2(WIFEXITED(uscita) && WEXITSTATUS(uscita) == 0, "the child has the picture's memory");
#endif
}

QTEST_MAIN(TestPittore)
#include "test_pittore.moc"
