// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "calc/griglia_tensioni.h"
#include "output/diagramma.h"

namespace {

using output::Primitiva;

// Lays out one case, with q1 set equal to qc and pa fixed at 3. The result comes back unchecked,
// so a test can also look at a refusal and its reason. Every test except
// possibile_comeLaComposizione gets its drawing here.
sistema::Risultato<output::Disegno> componi(double C, double B, double D, double d, double hf, double qc = 1) {
  const calc::ParametriFondazione p{.C = C, .B = B, .D = D, .d = d, .qc = qc, .q1 = qc, .pa = 3, .hf = hf};
  return output::componi_diagramma(calc::calcola_tensioni(p).grid, p);
}

// Index of each element in drawing order.
int valore(int r, int m) {
  // r runs from 1 to 12 and m from 1 to 10, row by row after the two titles: valore(1, 1) is 2 and
  // valore(12, 10) is 121, just before kPiano.
  return 2 + (r - 1) * 10 + (m - 1);
}
int tacca(int r, int m) {
  // Same row and column order as valore, but starting after the plane at 122: tacca(12, 10) is
  // 242, just before kAsse.
  return 123 + (r - 1) * 10 + (m - 1);
}
// Positions in the drawing list, which the tests use as identities. Adding, removing or reordering
// one element in the layout shifts all that follow, so these constants and the three index
// functions must change together.
constexpr int kPiano = 122, kAsse = 243, kZero = 256, kBordo1 = 257, kBordo2 = 258, kDidascalia = 259,
              kTaccheQuota = 262, kLineaQuota = 266, kEtichetteQuota = 267, kTotale = 270;
// r starts at 1, so the twelve labels take 244 to 255, between kAsse and kZero.
int profondita(int r) {
  return 243 + r;
}

}  // namespace

// Checks the layout as a list of primitives, without painting anything. Qt Test runs each private
// slot as a test, and a slot with a matching _data function runs once per row of its table. That
// pairing is by name, so the two must be renamed together.
class TestDiagramma : public QObject {
  Q_OBJECT

 private slots:
  void esempio_data();
  void esempio();
  void ordineEColori();
  void dimensioneCarattere_data();
  void dimensioneCarattere();
  void hf_spostaSoloCioCheDipendeDaHf();
  void titoli_sempreAl4eAl7PerCento();
  void estensioneNulla_rifiutata();
  void possibile_comeLaComposizione_data();
  void possibile_comeLaComposizione();
};

// The description's worked example (base = Ammorsamento = 1), and a case whose
// base, Ammorsamento and working stress differ (2, 0.5 and 1.5, as the form
// passes them), computed by hand from the description's formulas: a field
// standing in for another, or a length taken from D instead of C, moves a point.
void TestDiagramma::esempio_data() {
  QTest::addColumn<double>("C");
  QTest::addColumn<double>("D");
  QTest::addColumn<double>("qc");
  QTest::addColumn<int>("indice");
  QTest::addColumn<QString>("testo");
  QTest::addColumn<double>("x1");
  QTest::addColumn<double>("y1");
  QTest::addColumn<double>("x2");
  QTest::addColumn<double>("y2");
  // NaN in x2 and y2 marks a text element, which has a single point; esempio reads it to decide
  // which type to expect.
  const double n = qQNaN();
  double C = 1, D = 1, qc = 1;
  const char* caso = "";
  // Captures by reference, so each row takes the values C, D, qc and caso have at the time of the
  // call. Reassigning them further down switches all later rows to the second case.
  auto riga = [&](const char* nome, int indice, const char* testo, double x1, double y1, double x2, double y2) {
    QTest::addRow("%s%s", caso, nome) << C << D << qc << indice << QString(testo) << x1 << y1 << x2 << y2;
  };
  // Horizontal places are 600 * x / x_max. Here x_max = 1.2 + 2 + 0 + 2 + 1 = 6.2, so one unit is
  // 96.77 pixels: the plane runs from x = 1 to x = 4, that is 96.77 to 387.10.
  riga("titolo 1", 0, "DISTRIBUZIONE DELLE TENSIONI", 96.77, 24.00, n, n);
  riga("titolo 2", 1, "TEORIA DI BOUSSINESQ", 96.77, 42.00, n, n);
  riga("primo valore", valore(1, 1), "0.018", 96.77, 215.35, n, n);
  riga("ultimo valore riga 1", valore(1, 10), "0.018", 387.10, 215.35, n, n);
  riga("valore colonna 6", valore(1, 6), "0.777", 258.06, 215.35, n, n);
  riga("riga 12", valore(12, 10), "0.093", 387.10, 531.25, n, n);
  riga("prima tacca", tacca(1, 1), "", 96.77, 215.35, 99.68, 215.35);
  riga("piano di posa", kPiano, "", 96.77, 186.64, 387.10, 186.64);
  riga("asse profondita", kAsse, "", 96.77, 186.64, 96.77, 571.28);
  // Rows are 28.72 pixels apart below the plane, while the label grows by 0.5075 * C per row: 12 *
  // 0.5075 = 6.09 on the last one.
  riga("prima profondita", profondita(1), "0.51", 58.06, 215.35, n, n);
  riga("ultima profondita", profondita(12), "6.09", 58.06, 531.25, n, n);
  riga("zero", kZero, "0.00", 58.06, 186.64, n, n);
  riga("bordo sinistro", kBordo1, "", 193.55, 186.64, 193.55, 158.35);
  riga("bordo destro", kBordo2, "", 290.32, 186.64, 290.32, 158.35);
  riga("FONDAZIONE", kDidascalia, "FONDAZIONE", 198.39, 161.18, n, n);
  riga("FABBRICATO", kDidascalia + 1, "FABBRICATO", 198.39, 169.67, n, n);
  riga("IN C.A.", kDidascalia + 2, "IN C.A.", 198.39, 178.15, n, n);
  riga("tacca quota 1", kTaccheQuota, "", 96.77, 140.25, 96.77, 139.12);
  riga("tacca quota 2", kTaccheQuota + 1, "", 193.55, 140.25, 193.55, 139.12);
  riga("tacca quota 3", kTaccheQuota + 2, "", 290.32, 140.25, 290.32, 139.12);
  riga("tacca quota 4", kTaccheQuota + 3, "", 387.10, 140.25, 387.10, 139.12);
  // The line passes through the middle of its ticks: (140.25 + 139.12) / 2 = 139.69.
  riga("linea di quota", kLineaQuota, "", 96.77, 139.69, 387.10, 139.69);
  // Each label starts 40% into its span: x = 1.4 units gives 1.4 * 96.77 = 135.48.
  riga("quota 1", kEtichetteQuota, "1.00", 135.48, 130.07, n, n);
  riga("quota 2", kEtichetteQuota + 1, "1.00", 232.26, 130.07, n, n);
  riga("quota 3", kEtichetteQuota + 2, "1.00", 329.03, 130.07, n, n);

  // The prefix keeps the row names distinct from the first block's. With C = B = 2 and D = 0.5,
  // x_max = 2.4 + 1 + 0 + 4 + 2 = 9.4 and one unit is 63.83 pixels. The plane then starts at 2 *
  // 63.83 = 127.66 and ends at 3.5 * 63.83 = 223.40.
  C = 2, D = 0.5, qc = 1.5, caso = "2/0.5/1.5: ";
  riga("titolo 1", 0, "DISTRIBUZIONE DELLE TENSIONI", 127.66, 24.00, n, n);
  riga("titolo 2", 1, "TEORIA DI BOUSSINESQ", 127.66, 42.00, n, n);
  riga("primo valore", valore(1, 1), "0.202", 127.66, 221.01, n, n);
  riga("valore colonna 6", valore(1, 6), "0.447", 180.85, 221.01, n, n);
  riga("riga 12", valore(12, 10), "0.039", 223.40, 536.91, n, n);
  riga("prima tacca", tacca(1, 1), "", 127.66, 221.01, 131.49, 221.01);
  riga("piano di posa", kPiano, "", 127.66, 192.29, 223.40, 192.29);
  riga("asse profondita", kAsse, "", 127.66, 192.29, 127.66, 571.28);
  // The row spacing in pixels is the same as in the first case (221.01 - 192.29 = 28.72), but the
  // depth written beside it doubles with C.
  riga("prima profondita", profondita(1), "1.02", 76.60, 221.01, n, n);
  riga("ultima profondita", profondita(12), "12.18", 76.60, 536.91, n, n);
  riga("zero", kZero, "0.00", 76.60, 192.29, n, n);
  riga("bordo sinistro", kBordo1, "", 159.57, 192.29, 159.57, 178.15);
  riga("bordo destro", kBordo2, "", 191.49, 192.29, 191.49, 178.15);
  riga("FONDAZIONE", kDidascalia, "FONDAZIONE", 161.17, 179.56, n, n);
  riga("IN C.A.", kDidascalia + 2, "IN C.A.", 161.17, 188.05, n, n);
  riga("tacca quota 1", kTaccheQuota, "", 127.66, 169.10, 127.66, 168.53);
  riga("tacca quota 4", kTaccheQuota + 3, "", 223.40, 169.10, 223.40, 168.53);
  riga("linea di quota", kLineaQuota, "", 127.66, 168.82, 223.40, 168.82);
  riga("quota 1", kEtichetteQuota, "0.50", 140.43, 164.01, n, n);
  riga("quota 3", kEtichetteQuota + 2, "0.50", 204.26, 164.01, n, n);
}

// Looks up one element by its index and compares text, coordinates and type with the row. C is
// passed for B as well, and lines are expected to have an empty text.
void TestDiagramma::esempio() {
  QFETCH(double, C);
  QFETCH(double, D);
  QFETCH(double, qc);
  QFETCH(int, indice);
  QFETCH(QString, testo);
  QFETCH(double, x1);
  QFETCH(double, y1);
  QFETCH(double, x2);
  QFETCH(double, y2);
  const sistema::Risultato<output::Disegno> e = componi(C, C, D, 0, 0.2, qc);
  QVERIFY(e.ok());
  const Primitiva& p = e->primitive.at(indice);
  QCOMPARE(QString::fromStdString(p.testo), testo);
  // "28.72 apart" is itself rounded: allow its rounding too on row 2.
  const double tolleranza = QByteArray(QTest::currentDataTag()).endsWith("riga 2") ? 0.011 : 0.005 + 1e-9;
  QVERIFY2(qAbs(p.x1 - x1) <= tolleranza, qPrintable(QString::number(p.x1)));
  QVERIFY2(qAbs(p.y1 - y1) <= tolleranza, qPrintable(QString::number(p.y1)));
  if (!qIsNaN(x2)) {
    QCOMPARE(p.tipo, Primitiva::Tipo::Linea);
    QVERIFY2(qAbs(p.x2 - x2) <= tolleranza, qPrintable(QString::number(p.x2)));
    QVERIFY2(qAbs(p.y2 - y2) <= tolleranza, qPrintable(QString::number(p.y2)));
  } else {
    QCOMPARE(p.tipo, Primitiva::Tipo::Testo);
  }
}

void TestDiagramma::ordineEColori() {
  const sistema::Risultato<output::Disegno> e = componi(1, 1, 1, 0, 0.2);
  // A reference is enough here because e is a named local that outlives it.
  const auto& v = e->primitive;
  QCOMPARE(int(v.size()), kTotale);
  QCOMPARE(e->pixel_quote, 12);
  QCOMPARE(e->pixel_titolo, 20);
  // Checks the half-open range from da to a. Thickness is compared only for lines and the font
  // only for texts, so the other argument is a filler in each call. A failed QCOMPARE returns from
  // the lambda alone, and the ranges after it are still checked.
  auto controlla = [&](int da, int a, Primitiva::Tipo tipo, output::Colore colore, int spessore,
                       output::Carattere carattere) {
    for (int i = da; i < a; ++i) {
      QCOMPARE(v[i].tipo, tipo);
      QCOMPARE(v[i].colore, colore);
      if (tipo == Primitiva::Tipo::Linea)
        QCOMPARE(v[i].spessore, spessore);
      else
        QCOMPARE(v[i].carattere, carattere);
    }
  };
  using T = Primitiva::Tipo;
  using C = output::Colore;
  using F = output::Carattere;
  // The ten ranges join end to end from 0 to kTotale, so no element goes unchecked. A new element
  // needs its place in one of them.
  controlla(0, 2, T::Testo, C::Blu, 0, F::Titolo);
  controlla(2, 122, T::Testo, C::Blu, 0, F::Quote);
  controlla(kPiano, kPiano + 1, T::Linea, C::Blu, 4, F::Quote);
  controlla(123, 243, T::Linea, C::Blu, 4, F::Quote);
  controlla(kAsse, kAsse + 1, T::Linea, C::Blu, 1, F::Quote);
  // Covers the twelve depth labels and the zero label at 256.
  controlla(244, 257, T::Testo, C::Nero, 0, F::Quote);
  controlla(kBordo1, kDidascalia, T::Linea, C::Blu, 2, F::Quote);
  controlla(kDidascalia, kTaccheQuota, T::Testo, C::Nero, 0, F::Quote);
  // Covers the four ticks and, at 266, the line they stand on.
  controlla(kTaccheQuota, kEtichetteQuota, T::Linea, C::Blu, 1, F::Quote);
  controlla(kEtichetteQuota, kTotale, T::Testo, C::Nero, 0, F::Quote);
  // Each tick starts at the top-left corner of its value.
  for (int r = 1; r <= 12; ++r)
    for (int m = 1; m <= 10; ++m) {
      QCOMPARE(v[tacca(r, m)].x1, v[valore(r, m)].x1);
      QCOMPARE(v[tacca(r, m)].y1, v[valore(r, m)].y1);
    }
  QCOMPARE(v[kZero].y1, v[kPiano].y1);
}

// With C = B = base and d = 0, the rule is a factor times x_max / base, where x_max = 4.2 * base +
// 2 * D. The factor is 2.0 in these rows except at base 90, where it is 2.5. The result is
// truncated and kept between 1 and 28.
void TestDiagramma::dimensioneCarattere_data() {
  QTest::addColumn<double>("base");
  QTest::addColumn<double>("D");
  QTest::addColumn<int>("pixel");
  // 2.0 * 6.2 / 1 = 12.4, truncated to 12.
  QTest::newRow("esempio") << 1.0 << 1.0 << 12;
  QTest::newRow("B 60 regola 2.0") << 60.0 << 1.0 << 8;
  QTest::newRow("B 90 regola 2.5") << 90.0 << 1.0 << 10;
  // 2.0 * 8.9 / 2 = 8.9: rounding would give 9.
  QTest::newRow("troncato non arrotondato") << 2.0 << 0.25 << 8;
  QTest::newRow("tra 60 e 90 regola 2.0") << 75.0 << 1.0 << 8;  // 2.0 * 317 / 75 = 8.45
  // x_max is negative here, 4.2 - 10 = -5.8, and the rule gives -11.6; the lower limit turns that
  // into 1.
  QTest::newRow("mai sotto 1 pixel") << 1.0 << -5.0 << 1;
  // The rows of values stand 28.7 pixels apart: a taller font runs one row into the next.
  QTest::newRow("D/B 5.1, la regola: 28") << 1.0 << 5.1 << 28;
  QTest::newRow("D/B 5.2, la regola darebbe 29") << 1.0 << 5.2 << 28;
  QTest::newRow("B 0.61, D 100: 664 per la regola") << 0.61 << 100.0 << 28;
  QTest::newRow("B 90, D/B 3.6, la regola: 28") << 90.0 << 324.0 << 28;
  QTest::newRow("B 90, D/B 3.8, la regola darebbe 29") << 90.0 << 342.0 << 28;
  // The rule gives about 4e9, more than an int holds, so the limit has to apply before the
  // conversion to int.
  QTest::newRow("limite superiore") << 1e-6 << 1e3 << output::kPixelQuoteMassimi;
}

void TestDiagramma::dimensioneCarattere() {
  QFETCH(double, base);
  QFETCH(double, D);
  QFETCH(int, pixel);
  const sistema::Risultato<output::Disegno> e = componi(base, base, D, 0, 0.2);
  QVERIFY2(e.ok(), qPrintable(e.motivo()));
  QCOMPARE(e->pixel_quote, pixel);
}

void TestDiagramma::hf_spostaSoloCioCheDipendeDaHf() {
  // Taken by value on purpose: the result is a temporary that dies at the end of the statement,
  // and a reference to its list would dangle.
  const auto a = componi(1, 1, 1, 0, 0.2)->primitive;
  const auto b = componi(1, 1, 1, 0, 0.7)->primitive;
  const double k = 6.6 * 1.4 / 9.9;
  // Raising hf from 0.2 to 0.7 moves things by 0.5 * 0.9333 * 600 / 9.9 = 28.28 pixels. y grows
  // downwards, so the first drawing has the larger y1.
  const double su = 0.5 * k * 600 / 9.9;  // pixels up
  // The two lists and the depth axis, checked apart at the end, together cover all 270 elements
  // once: 259 move, 10 stay, and the axis does both.
  QList<int> spostati, fermi;
  for (int r = 1; r <= 12; ++r) {
    for (int m = 1; m <= 10; ++m) spostati << valore(r, m) << tacca(r, m);
    spostati << profondita(r);
  }
  spostati << kZero << kPiano << kBordo1 << kBordo2 << kDidascalia << kDidascalia + 1 << kDidascalia + 2;
  for (int i = kTaccheQuota; i < kTotale; ++i) fermi << i;
  fermi << 0 << 1;
  for (int i : spostati) {
    QVERIFY2(qAbs((a[i].y1 - b[i].y1) - su) < 1e-9, qPrintable(QString::number(i)));
    QCOMPARE(a[i].x1, b[i].x1);
  }
  for (int i : fermi) {
    QCOMPARE(a[i].y1, b[i].y1);
    QCOMPARE(a[i].y2, b[i].y2);
  }
  // The depth axis: its upper end moves with the plane, its lower end stays.
  QVERIFY(qAbs((a[kAsse].y1 - b[kAsse].y1) - su) < 1e-9);
  QCOMPARE(a[kAsse].y2, b[kAsse].y2);
}

// The picture is 600 pixels high, so 4% is 24 and 7% is 42, whatever the base and D. Only x
// follows the case: the title starts at the left end of the plane.
void TestDiagramma::titoli_sempreAl4eAl7PerCento() {
  for (double base : {0.3, 1.0, 4.0, 100.0})
    for (double D : {0.5, 2.0, 80.0}) {
      const auto v = componi(base, base, D, 0, 0.2)->primitive;
      QVERIFY(qAbs(v[0].y1 - 24.0) < 1e-9);
      QVERIFY(qAbs(v[1].y1 - 42.0) < 1e-9);
      QCOMPARE(v[0].x1, v[kPiano].x1);
    }
}

void TestDiagramma::estensioneNulla_rifiutata() {
  // x_max = 1.2 C + 2 D + d + 2 B + C = 0 exactly.
  const sistema::Risultato<output::Disegno> e = componi(1, 1, 1, -6.2, 0.2);
  // Horizontal places are divided by x_max, so a zero extent has no scale and must come back as an
  // error with its reason.
  QVERIFY(!e.ok());
  QVERIFY2(e.motivo().contains("non ha estensione"), qPrintable(e.motivo()));
}

void TestDiagramma::possibile_comeLaComposizione_data() {
  QTest::addColumn<double>("D");
  QTest::addColumn<double>("d");
  QTest::addColumn<double>("hf");
  QTest::addColumn<bool>("possibile");
  QTest::newRow("esempio") << 1.0 << 0.0 << 0.2 << true;
  QTest::newRow("estensione nulla") << 1.0 << -6.2 << 0.2 << false;
  // The plane rises by about 56.6 pixels per unit of hf, so 1e308 passes the largest double, about
  // 1.8e308. With 1e100 in the next row the place is far outside the picture but still finite, and
  // is accepted.
  QTest::newRow("quota del piano oltre la scala") << 1.0 << 0.0 << 1e308 << false;
  QTest::newRow("quota del piano alta ma nella scala") << 1.0 << 0.0 << 1e100 << true;
}

// The check a series makes of every case refuses what the layout refuses, with the same words, and nothing else.
void TestDiagramma::possibile_comeLaComposizione() {
  QFETCH(double, D);
  QFETCH(double, d);
  QFETCH(double, hf);
  QFETCH(bool, possibile);
  const calc::ParametriFondazione p{.C = 1, .B = 1, .D = D, .d = d, .qc = 1, .q1 = 1, .pa = 3, .hf = hf};
  const calc::StressGrid g = calc::calcola_tensioni(p).grid;
  const sistema::Risultato<output::Disegno> composto = output::componi_diagramma(g, p);
  const sistema::Riuscita verificato = output::diagramma_possibile(g, p);
  QCOMPARE(composto.ok(), possibile);
  QCOMPARE(verificato.ok(), possibile);
  // Compared in the accepted cases too, where both reasons must also be equal.
  QCOMPARE(verificato.motivo(), composto.motivo());
  // And from the check's grid, which has no stresses: the layout's places do not depend on them.
  const sistema::Riuscita dalla_verifica = output::diagramma_possibile(calc::verifica_tensioni(p).grid, p);
  QCOMPARE(dalla_verifica.ok(), possibile);
  QCOMPARE(dalla_verifica.motivo(), composto.motivo());
}

// Runs with a QCoreApplication and no GUI, so the layout tested here must work without fonts or a
// screen. The .moc include after it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestDiagramma)
#include "test_diagramma.moc"
