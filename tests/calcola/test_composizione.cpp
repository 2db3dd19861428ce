// SPDX-License-Identifier: GPL-3.0-or-later
// A series composed on every processor, in the program's own process (so that
// ThreadSanitizer watches its threads): the report and the table are byte for
// byte what one thread composing case after case gives, whatever the number
// of cases against the blocks the work is split into.
#include <QTemporaryDir>
#include <QtTest>

#include "calc/griglia_tensioni.h"
#include "calcola/csv.h"
#include "calcola/serie.h"
#include "esecuzione/serie.h"
#include "output/report.h"
#include "tests/comune/report_di_prova.h"
#include "tests/comune/supporto.h"

class TestComposizione : public QObject {
  Q_OBJECT

 private slots:
  void serie_comeUnSoloFilo_data();
  void serie_comeUnSoloFilo();
  void nessunCaso_nullaScritto();
};

void TestComposizione::serie_comeUnSoloFilo_data() {
  QTest::addColumn<int>("casi");
  QTest::newRow("uno") << 1;
  QTest::newRow("meno di un blocco") << 100;
  QTest::newRow("un blocco esatto") << 256;
  QTest::newRow("blocchi e un resto") << 1000;
}

void TestComposizione::serie_comeUnSoloFilo() {
  QFETCH(int, casi);
  QTemporaryDir cartella;
  calcola::Richiesta r;
  r.dati = kDatiDiProva;
  r.aggiungi = true;
  r.csv = cartella.filePath("t.csv");
  QByteArray atteso = intestazione_di_prova();
  QByteArray tabella = calcola::intestazione_csv(calcola::FormaCsv::Standard);
  for (int k = 0; k < casi; ++k) {
    const calcola::Caso c{1 + (k % 97) * 0.01, 1 + (k % 13) * 0.1, 1.5, k + 1};
    r.casi.push_back(c);
    const calc::StressGrid g =
        calc::calcola_tensioni(calc::parametri_della_fondazione(c.base, c.ammorsamento, c.tensione)).grid;
    atteso += output::sezione_risultati(g);
    tabella += calcola::righe_csv(k + 1, c, g, calcola::FormaCsv::Standard);
  }
  QVERIFY(scrivi(cartella.filePath("rel.html"), intestazione_di_prova()));
  const calcola::FineSerie fine = calcola::esegui(r, QDir(cartella.path()));
  QVERIFY2(fine.stato == calcola::kScritto, qPrintable(fine.errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), atteso);
  QCOMPARE(leggi_file(cartella.filePath("t.csv")), tabella);
}

// A series of no case (a caller that did not refuse it first): not written, and said.
void TestComposizione::nessunCaso_nullaScritto() {
  QTemporaryDir cartella;
  QVERIFY(scrivi(cartella.filePath("rel.html"), intestazione_di_prova()));
  const sistema::Cartella dove(QDir(cartella.path()));
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(dove.dir());
  output::Tele tele;
  esecuzione::AccantoAllaSerie accanto;
  accanto.interrotta = [] { return false; };
  const esecuzione::FineDellaSerie fine = esecuzione::esegui({kDatiDiProva, 0, {}, true}, {fonti, tele, dove}, accanto);
  QVERIFY(fine.come == esecuzione::FineDellaSerie::Come::NonScritta);
  QVERIFY2(fine.errore.startsWith("Nessun caso da scrivere"), qPrintable(fine.errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), intestazione_di_prova());
  QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"rel.html"}));
}

QTEST_MAIN(TestComposizione)
#include "test_composizione.moc"
