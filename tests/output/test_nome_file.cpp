// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"

// Checks which report names output::controlla_nome_file accepts and which reason it gives for
// refusing the others, one table row at a time. Beyond the check itself, the longest accepted name
// goes through a real sequence of writes, and on Windows the device names are really opened, so
// the rules in the tables are tied to what a file system does. The files are made in temporary
// folders that vanish with the test, and the tests share no state.
class TestNomeFile : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
  // runs once for each row.
  void controllo_data();
  void controllo();
  void nomeAlLimite_siScriveDueVolte();
  void nomeDiDispositivo_nonDiventaUnFile_data();
  void nomeDiDispositivo_nonDiventaUnFile();
};

// The longest accepted name still leaves room for every name made from it:
// the temporary file of an atomic rewrite, the lock, and the copy kept (and
// its temporary file) when a report with results is started afresh.
void TestNomeFile::nomeAlLimite_siScriveDueVolte() {
  // The tightest case is the temporary file of the kept copy: 228 letters, 5 for ".html", 4 for
  // ".bak" and 18 for ".boussinesq-XXXXX~" make 255, the usual limit for one file name. One letter
  // more and that file could not be created.
  const QString nome(228, 'a');
  QVERIFY(output::controlla_nome_file(nome).ok());
  QTemporaryDir cartella;
  const output::DatiGenerali dati{nome, "c", "d", "o"};
  const auto griglia = calc::calcola_tensioni({.C = 1, .B = 1, .D = 1, .qc = 1}).grid;
  sistema::Esito e = output::stampa_intestazione(dati, QDir(cartella.path()));
  QVERIFY2(e.ok(), qPrintable(e.errore));
  e = output::stampa_risultati(griglia, dati, QDir(cartella.path()));
  QVERIFY2(e.ok(), qPrintable(e.errore));
  // The report now holds results, so this second header has to put them aside before starting
  // afresh. That is what brings the ".bak" names, the longest ones, into play.
  e = output::stampa_intestazione(dati, QDir(cartella.path()));
  QVERIFY2(e.ok(), qPrintable(e.errore));
  QVERIFY(QFile::exists(cartella.filePath(nome + ".html.bak")));
  // The limit in the message counts the extension: 228 letters plus the five of ".html" are 233.
  QVERIFY(output::controlla_nome_file(nome + "a").motivo().contains("al massimo 233 caratteri"));
}

void TestNomeFile::nomeDiDispositivo_nonDiventaUnFile_data() {
  QTest::addColumn<QString>("nome");
  QTest::newRow("NUL") << "NUL";
  QTest::newRow("con minuscolo") << "con";
  QTest::newRow("NUL spazio prima del punto") << "NUL .a";
}

// Windows opens its devices under these names, so no report could be kept
// under them: the check refuses them on every platform, for reports that
// travel between machines.
void TestNomeFile::nomeDiDispositivo_nonDiventaUnFile() {
  QFETCH(QString, nome);
  QVERIFY(output::controlla_nome_file(nome).motivo().contains("riservato"));
#ifdef Q_OS_WIN
  // Opening may succeed, since a device accepts it, so the result of open() decides nothing. What
  // counts is that no file appears in the folder.
  QTemporaryDir cartella;
  QFile f(cartella.filePath(nome + ".html"));
  if (f.open(QIODevice::WriteOnly)) f.close();
  QVERIFY2(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).isEmpty(),
           qPrintable(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).join(", ")));
#endif
}

void TestNomeFile::controllo_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("motivo");  // empty: accepted
  QTest::newRow("semplice") << "relazione"
                            << "";
  QTest::newRow("spazi interni e accenti") << QString::fromUtf8("Relazione più lunga 2026") << "";
  QTest::newRow("con estensione") << "rel.html"
                                  << "";
  QTest::newRow("punto iniziale") << ".nascosto"
                                  << "";
  // Only the whole part before the point is compared with the reserved names, so a longer word
  // that begins with CON passes.
  QTest::newRow("riservato solo come parte") << "CONSOLE"
                                             << "";
  QTest::newRow("COM0 non riservato") << "COM0"
                                      << "";
  // 255 less ".html" and the temporary file's ".boussinesq-XXXXX~".
  QTest::newRow("al limite") << QString(228, 'a') << "";
  // The limit is in UTF-8 bytes, not characters: è takes two, so 114 of them fill the 228 exactly,
  // and the 115 of the refused row further down make 230.
  QTest::newRow("al limite in byte") << QString(114, QChar(0x00E8)) << "";
  QTest::newRow("vuoto") << ""
                         << "vuoto";
  QTest::newRow("barra") << "a/b"
                         << "«/» o «\\»";
  QTest::newRow("barra inversa") << "a\\b"
                                 << "«/» o «\\»";
  QTest::newRow("assoluto") << "/etc/passwd"
                            << "«/» o «\\»";
  // With no separator a name cannot leave the folder: two points are a name's like any other.
  QTest::newRow("due punti soli") << ".."
                                  << "punto o uno spazio";
  QTest::newRow("due punti dentro") << "a..b"
                                    << "";
  QTest::newRow("due punti all'inizio") << "..relazione"
                                        << "";
  for (const char* c : {"<", ">", ":", "\"", "|", "?", "*"})
    QTest::newRow(qPrintable(QString("carattere %1").arg(c))) << QString("a%1b").arg(c) << QString("«%1»").arg(c);
  QTest::newRow("tabulazione") << "a\tb"
                               << "controllo";
  QTest::newRow("a capo") << "a\nb"
                          << "controllo";
  QTest::newRow("punto finale") << "rel."
                                << "punto o uno spazio";
  QTest::newRow("spazio finale") << "rel "
                                 << "punto o uno spazio";
  QTest::newRow("CON") << "CON"
                       << "riservato";
  QTest::newRow("con minuscolo") << "con"
                                 << "riservato";
  QTest::newRow("NUL con estensione") << "nul.txt"
                                      << "riservato";
  // Spaces before the first point do not hide a device: "PRN .x" counts as PRN, just as "nul.txt"
  // counts as NUL.
  QTest::newRow("PRN spazio prima del punto") << "PRN .x"
                                              << "riservato";
  QTest::newRow("COM1") << "COM1"
                        << "riservato";
  QTest::newRow("LPT9") << "lpt9"
                        << "riservato";
  QTest::newRow("AUX") << "Aux"
                       << "riservato";
  QTest::newRow("troppo lungo") << QString(229, 'a') << "troppo lungo";
  QTest::newRow("troppo lungo in byte") << QString(115, QChar(0x00E8)) << "troppo lungo";
  // Bidirectional marks make the displayed name lie about its extension.
  for (char16_t c : {u'\u200E', u'\u200F', u'\u202A', u'\u202E', u'\u2066', u'\u2069'})
    QTest::newRow(qPrintable(QString("bidi U+%1").arg(int(c), 4, 16, QChar('0')).toUpper()))
        << QString("rel%1lmth.exe").arg(QChar(c)) << "carattere di controllo";
  // DEL is 0x7F, above the control characters below 0x20, so a test for those alone would let it
  // through.
  QTest::newRow("DEL") << QString("a%1b").arg(QChar(0x7F)) << "carattere di controllo";
}

void TestNomeFile::controllo() {
  QFETCH(QString, nome);
  QFETCH(QString, motivo);
  const QString r = output::controlla_nome_file(nome).motivo();
  // An accepted name needs its own branch: every string contains the empty one, so contains("")
  // would pass even for a refused name.
  if (motivo.isEmpty())
    QVERIFY2(r.isEmpty(), qPrintable(r));
  else
    QVERIFY2(r.contains(motivo), qPrintable(r));
}

QTEST_GUILESS_MAIN(TestNomeFile)
#include "test_nome_file.moc"
