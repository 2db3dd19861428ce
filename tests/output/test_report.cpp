// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <thread>

#include "calc/griglia_tensioni.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/blocco_file.h"
#include "sistema/sostituzione_file.h"
#include "tests/comune/supporto.h"
#include "tests/fixture/parametri.h"

namespace {

// Writes reports into temporary folders and compares them byte for byte with samples, or with the
// sections put together again in memory. A report grows by whole sections: a header starts it, and
// each run of results is appended; a header over existing results first keeps them in a ".bak".
// The failure tests make one obstacle each (folder, permissions, lock, link, copy) and check that
// the writer reports it and leaves what was there unchanged. These general data and the example
// grid are shared and constant, so expected bytes can be rebuilt at any point.
const output::DatiGenerali kDatiPredefiniti{"relazione", "Arch. Gavreno Tolsemi",
                                            "Dorveno Falisca residente a Valtorbia, via Serrena 35",
                                            "Distribuzione delle tensioni sotto il piano di posa delle fondazioni"};

// Root writes through any permission bits; such checks then prove nothing.
bool amministratore() {
#ifdef Q_OS_UNIX
  // The effective user is what the system checks permissions against, so a program raised to root
  // counts as root here too.
  return geteuid() == 0;
#else
  return false;
#endif
}

// Computed anew at each call. The comparisons rely on the same parameters giving the same grid,
// and so the same bytes.
calc::StressGrid esempio() {
  return calc::calcola_tensioni(kUnoUnoUno).grid;
}

}  // namespace

class TestReport : public QObject {
  Q_OBJECT

 private slots:
  void intestazione_comeIlCampione();
  void risultati_comeIlCampione();
  void sequenze_data();
  void sequenze();
  void testiInseriti_restanoComeScritti_data();
  void testiInseriti_restanoComeScritti();
  void cartellaNonScrivibile_erroreENessunFile();
  void fileInSolaLettura_erroreEIntatto();
  void turnoDiUnAltraCopia_data();
  void turnoDiUnAltraCopia();
  void bloccoLasciatoDaUnaCopiaUccisa_ripreso();
  void linkAlPostoDelBlocco_nonSeguito();
  void copiaImpossibile_reportIntattoEDetto();
};

void TestReport::intestazione_comeIlCampione() {
  QTemporaryDir cartella;
  const sistema::Esito e = output::stampa_intestazione(kDatiPredefiniti, QDir(cartella.path()));
  QVERIFY2(e.ok(), qPrintable(e.errore));
  const QByteArray scritto = leggi_file(cartella.filePath("relazione.html"));
  // The sample is converted to the platform's text form before comparing, because the writer's
  // line break is "\r\n" on Windows and "\n" elsewhere.
  QCOMPARE(scritto, in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html")));
  QVERIFY(scritto.startsWith(output::kBom));
  // The method text's one line break, in the platform's text form.
  QCOMPARE(scritto.count('\n'), 1);
#ifdef Q_OS_WIN
  QCOMPARE(scritto.count("\r\n"), 1);
#else
  QCOMPARE(scritto.count('\r'), 0);
#endif
}

void TestReport::risultati_comeIlCampione() {
  // Compared without conversion and without the byte order mark: a results section has no line
  // break, and the mark belongs to the start of the file, not to a section.
  QCOMPARE(output::sezione_risultati(esempio()), leggi_file(FIXTURE_DIR "/risultati_esempio.html"));
}

// Sequences of writes on one report: H header, R results run, D report deleted.
void TestReport::sequenze_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("passi");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("contenuto");
  QTest::addColumn<QString>("copia");  // of results started afresh: "<file>.bak"
  // An empty name gives the file ".html", which is hidden on Unix; the count of files at the end
  // of the test therefore asks for hidden ones too.
  QTest::newRow("nome vuoto") << ""
                              << "H"
                              << ".html"
                              << "H"
                              << "";
  // The extension is added even when the name already ends with it.
  QTest::newRow("nome che finisce in .html") << "rel.html"
                                             << "H"
                                             << "rel.html.html"
                                             << "H"
                                             << "";
  QTest::newRow("nome con spazi") << " rel "
                                  << "HR"
                                  << " rel .html"
                                  << "HR"
                                  << "";
  QTest::newRow("due risultati") << "rel"
                                 << "HRR"
                                 << "rel.html"
                                 << "HRR"
                                 << "";
  // The last header finds H, R and R in the file: those three sections move to "rel.html.bak" and
  // the report begins again with the new header alone.
  QTest::newRow("seconda intestazione riparte") << "rel"
                                                << "HRRH"
                                                << "rel.html"
                                                << "H"
                                                << "HRR";
  // The first header has no results after it, so the second replaces it with no copy and no
  // notice.
  QTest::newRow("due intestazioni senza risultati") << "rel"
                                                    << "HH"
                                                    << "rel.html"
                                                    << "H"
                                                    << "";
  // Once the report is deleted, the next results start a new file with their own section alone;
  // the earlier header is not brought back.
  QTest::newRow("report cancellato") << "rel"
                                     << "HRDR"
                                     << "rel.html"
                                     << "R"
                                     << "";
  QTest::newRow("solo risultati") << "rel"
                                  << "R"
                                  << "rel.html"
                                  << "R"
                                  << "";
}

void TestReport::sequenze() {
  QFETCH(QString, nome);
  QFETCH(QString, passi);
  QFETCH(QString, file);
  QFETCH(QString, contenuto);
  QFETCH(QString, copia);
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  output::DatiGenerali dati = kDatiPredefiniti;
  dati.nome = nome;
  QString avviso;  // of the last header: where earlier results were kept, if any were
  for (QChar p : passi) {
    if (p == 'H') {
      const sistema::Esito e = output::stampa_intestazione(dati, dir);
      QVERIFY(e.ok());
      // Overwritten at each header, so after "HRRH" it holds the notice of the second one, the one
      // that made the copy.
      avviso = e.avviso;
    }
    if (p == 'R') QVERIFY(output::stampa_risultati(esempio(), dati, dir).ok());
    if (p == 'D') QVERIFY(QFile::remove(cartella.filePath(file)));
  }
  // Builds the expected file from its letters: the byte order mark once, then the sections in
  // order. "HRR" gives mark, header, results, results, so a second mark written while appending
  // would show.
  auto report = [&](const QString& sezioni) {
    QByteArray r = output::kBom;
    for (QChar p : sezioni) r += p == 'H' ? output::sezione_intestazione(dati) : output::sezione_risultati(esempio());
    return r;
  };
  const QByteArray scritto = leggi_file(cartella.filePath(file));
  QCOMPARE(scritto, report(contenuto));
  // Each header brings one line break and the results none, so the count of breaks is the count of
  // headers.
  QCOMPARE(scritto.count('\n'), qsizetype(contenuto.count('H')));
  if (!copia.isEmpty()) QCOMPARE(leggi_file(cartella.filePath(file + ".bak")), report(copia));
  QCOMPARE(avviso.contains(".bak"), !copia.isEmpty());  // never says results were kept when there were none
  // One report, plus the copy where one is expected. A lock or a temporary file left behind would
  // raise the count.
  QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden).size(), copia.isEmpty() ? 1 : 2);
}

void TestReport::testiInseriti_restanoComeScritti_data() {
  QTest::addColumn<QString>("testo");
  QTest::newRow("vuoto") << "";
  QTest::newRow("tag") << "<b>grassetto</b>";
  QTest::newRow("e commerciale") << "Rossi & Figli";
  QTest::newRow("percento") << "100% %d %%";
  QTest::newRow("segnaposto") << "%s%s";
  QTest::newRow("spazi") << "  spazi  ";
  QTest::newRow("accenti") << QString::fromUtf8("perché più è così ’");
}

// The same text goes into the three free fields, and each must come out as its plain UTF-8 bytes:
// "&" does not become an entity, and "%s" or "%%" is not read as a format. The surrounding markup
// is part of the comparison, so each piece is also checked for its place.
void TestReport::testiInseriti_restanoComeScritti() {
  QFETCH(QString, testo);
  const output::DatiGenerali dati{"rel", testo, testo, testo};
  const QByteArray t = testo.toUtf8();
  const QByteArray h = output::sezione_intestazione(dati);
  QVERIFY(h.startsWith("<p  color='blue' ><H2><b>" + t + "</b> </H2></p><table width=\"720\""));
  QVERIFY(h.contains("<H2><b> Ditta: " + t + "</b> </H2></p><table width=\"720\" border=1  bgcolor=\"#green\""));
  QVERIFY(h.contains("<th><P><justify><H2> " + t + " </H2></P></justify></th></table><p> </p> <br><p ><CENTER>"));
}

void TestReport::cartellaNonScrivibile_erroreENessunFile() {
  QTemporaryDir cartella;
  // The folder does not exist, and the writer must not create it: the parent is still empty after
  // both attempts.
  const QDir mancante(cartella.filePath("manca"));
  const sistema::Esito h = output::stampa_intestazione(kDatiPredefiniti, mancante);
  QVERIFY(!h.ok());
  QVERIFY2(h.errore.contains(QDir::toNativeSeparators(mancante.absoluteFilePath("relazione.html"))),
           qPrintable(h.errore));
  QVERIFY(!output::stampa_risultati(esempio(), kDatiPredefiniti, mancante).ok());
  QVERIFY(QDir(cartella.path()).isEmpty());

#ifdef Q_OS_WIN
  QSKIP("Windows has no permission bits on folders: a read-only folder still takes new files");
#endif
  if (amministratore()) QSKIP("root writes into read-only folders");
  // Reading and entering stay allowed, so creating files is the one thing refused.
  QVERIFY(QFile::setPermissions(cartella.path(), QFile::ReadOwner | QFile::ExeOwner));
  const sistema::Esito e = output::stampa_intestazione(kDatiPredefiniti, QDir(cartella.path()));
  // Given back before the checks, because a failing QVERIFY leaves the function at once and the
  // temporary folder must still be removable.
  QFile::setPermissions(cartella.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QVERIFY(!e.ok());
  QVERIFY(QDir(cartella.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
  // The folder is what refuses, and the message says so first, with what to do; not the lock's name.
  const QString inizio = QStringLiteral(
                             "Impossibile scrivere il file di stampa «%1»: nella cartella «%2» non si possono "
                             "creare file (permesso negato).\n")
                             .arg(QDir::toNativeSeparators(QDir(cartella.path()).absoluteFilePath("relazione.html")),
                                  QDir::toNativeSeparators(QDir(cartella.path()).absolutePath()));
  QVERIFY2(e.errore.startsWith(inizio), qPrintable(e.errore));
  QVERIFY2(e.errore.contains("Rendere la cartella scrivibile"), qPrintable(e.errore));
  QVERIFY2(!e.errore.contains(".lock"), qPrintable(e.errore));
}

void TestReport::fileInSolaLettura_erroreEIntatto() {
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  QVERIFY(output::stampa_intestazione(kDatiPredefiniti, dir).ok());
  const QString file = cartella.filePath("relazione.html");
  const QByteArray prima = leggi_file(file);
  // The folder stays writable, and on Unix replacing a file needs permission on the folder alone.
  // The refusal must therefore come from looking at the report's own permissions.
  QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  const sistema::Esito e = output::stampa_intestazione(kDatiPredefiniti, dir);
  QVERIFY(!output::stampa_risultati(esempio(), kDatiPredefiniti, dir).ok());
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.contains("sola lettura"), qPrintable(e.errore));
  QCOMPARE(leggi_file(file), prima);
}

// Another copy holds the report's turn: a rewrite waits for it, and gives up
// with the report untouched if it is not given back within the bound.
void TestReport::turnoDiUnAltraCopia_data() {
  QTest::addColumn<bool>("resoPresto");
  QTest::newRow("reso dopo poco") << true;
  QTest::newRow("tenuto oltre l'attesa") << false;
}

void TestReport::turnoDiUnAltraCopia() {
  QFETCH(bool, resoPresto);
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  QVERIFY(output::stampa_intestazione(kDatiPredefiniti, dir).ok());
  const QString file = cartella.filePath("relazione.html");
  const QByteArray prima = leggi_file(file);
  // Held in an optional so that the test chooses when to let go: reset() destroys the lock and
  // ends the other copy's turn.
  std::optional<sistema::Blocco> altrui(std::in_place, file + ".lock");
  QCOMPARE(altrui->prova().valore(), true);

  sistema::Esito esito;
  QElapsedTimer t;
  t.start();
  // The writer blocks while it waits, so it needs its own thread. It plays the other program,
  // which works because the lock also keeps out a second holder within the same process. The
  // outcome is read after join(), when the thread can no longer be writing it.
  std::thread copia([&] { esito = output::stampa_risultati(esempio(), kDatiPredefiniti, dir); });
  QThread::msleep(200);
  QCOMPARE(leggi_file(file), prima);  // still waiting
  if (resoPresto) altrui.reset();
  copia.join();
  // In the row that times out, the lock has to last until the writer has given up, so it is
  // released here, after join(). In the other row it is already gone and this does nothing.
  altrui.reset();
  if (resoPresto) {
    QVERIFY2(esito.ok(), qPrintable(esito.errore));
    // The results go after what was there: waiting for the turn loses neither the header nor the
    // new section.
    QCOMPARE(leggi_file(file), prima + output::sezione_risultati(esempio()));
  } else {
    QVERIFY(t.elapsed() >= 5000);
    QVERIFY2(esito.errore.contains("in uso da un'altra copia del programma"), qPrintable(esito.errore));
    QCOMPARE(leggi_file(file), prima);
  }
  // Whoever had the turn last, the lock file goes away with it.
  QVERIFY(!QFile::exists(file + ".lock"));
}

// A copy killed while writing leaves its lock file, and no lock on it.
void TestReport::bloccoLasciatoDaUnaCopiaUccisa_ripreso() {
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  QVERIFY(output::stampa_intestazione(kDatiPredefiniti, dir).ok());
  // The file alone, with nobody locking it: its mere presence must not count as a turn taken.
  QVERIFY(crea_file(cartella.filePath("relazione.html.lock")));
  QElapsedTimer t;
  t.start();
  const sistema::Esito e = output::stampa_risultati(esempio(), kDatiPredefiniti, dir);
  QVERIFY2(e.ok(), qPrintable(e.errore));
  // Taken at once, not after the five seconds a lock still held is waited for.
  QVERIFY2(t.elapsed() < 2500, qPrintable(QString::number(t.elapsed())));
  QVERIFY(!QFile::exists(cartella.filePath("relazione.html.lock")));
}

// A link in the lock file's place would have the lock made somewhere else.
void TestReport::linkAlPostoDelBlocco_nonSeguito() {
#ifndef Q_OS_UNIX
  QSKIP("QFile::link makes a shortcut on Windows, not a link the system follows");
#else
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  QVERIFY(output::stampa_intestazione(kDatiPredefiniti, dir).ok());
  const QByteArray prima = leggi_file(cartella.filePath("relazione.html"));
  const QString altrove = cartella.filePath("altrove");
  // The link's target does not exist yet. A lock opened through the link would create it, and that
  // is how following the link would be noticed.
  QVERIFY(QFile::link(altrove, cartella.filePath("relazione.html.lock")));
  const sistema::Esito e = output::stampa_risultati(esempio(), kDatiPredefiniti, dir);
  QVERIFY(!e.ok());
  // Here the lock's own name must be in the message, because the link at that path is what stands
  // in the way.
  QVERIFY2(e.errore.contains("relazione.html.lock"), qPrintable(e.errore));
  QVERIFY(!QFile::exists(altrove));
  QCOMPARE(leggi_file(cartella.filePath("relazione.html")), prima);
#endif
}

// The ".bak" cannot be made (a folder in its place): the report with its
// results is left as it was, and the message says why.
void TestReport::copiaImpossibile_reportIntattoEDetto() {
  QTemporaryDir cartella;
  const QDir dir(cartella.path());
  QVERIFY(output::stampa_intestazione(kDatiPredefiniti, dir).ok());
  // Results are needed for this case: over a header alone no copy is made, and the folder in the
  // copy's place would not matter.
  QVERIFY(output::stampa_risultati(esempio(), kDatiPredefiniti, dir).ok());
  const QByteArray prima = leggi_file(cartella.filePath("relazione.html"));
  QVERIFY(dir.mkdir("relazione.html.bak"));
  const sistema::Esito e = output::stampa_intestazione(kDatiPredefiniti, dir);
  QVERIFY(!e.ok());
  // The message has three parts to carry: why a copy was needed, what prevented it, and that the
  // report is unchanged.
  QVERIFY2(e.errore.contains("contiene già dei risultati e non è stato possibile conservarlo") &&
               e.errore.contains("esiste una cartella con questo nome") && e.errore.contains("non è stato toccato"),
           qPrintable(e.errore));
  QCOMPARE(leggi_file(cartella.filePath("relazione.html")), prima);
}

// No window or image is involved, so the test runs without a graphical application and needs no
// display.
QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
