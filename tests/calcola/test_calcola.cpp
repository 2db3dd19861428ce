// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program, run for real as a separate process with no
// display at all, against the desktop program's own results run.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/testo_numero.h"
#include "forms/stato.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/blocco_file.h"
#include "sistema/sostituzione_file.h"
#include "tests/calcola/processo_calcola.h"
#include "tests/comune/calcolo.h"
#include "tests/comune/supporto.h"

// Judges each run by three things: the exit status, the text on the standard error and the exact
// files left in a temporary folder. Status 0 means written, 1 that a write failed, 2 that the
// input was refused before writing. Most tests go through calcola(), which returns once the
// process has ended; those that must act while it runs, or pass bytes a QString cannot carry,
// drive QProcess themselves. Expected bytes come from the fixtures, from the windows' run or from
// the calculation called in this process.
class TestCalcola : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;

 private slots:
  void comeLeFinestre_stessiByte_data();
  void comeLeFinestre_stessiByte();
  void ingressoErrato_esce2SenzaScrivere_data();
  void ingressoErrato_esce2SenzaScrivere();
  void scritturaFallita_esce1ReportComePrima();
  void bloccoDiUnAltroProcesso_attendeEScrive();
  void aggiungiECsv();
  void tabellaAttraversoUnCollegamento_rifiutata_data();
  void tabellaAttraversoUnCollegamento_rifiutata();
  void cartellaNonUtf8_accettata();
  void registroEstraneo_lasciatoEDetto();
};

void TestCalcola::comeLeFinestre_stessiByte_data() {
  QTest::addColumn<QStringList>("casi");  // "base;ammorsamento;tensione" each
  QTest::newRow("uno per uno") << QStringList{"1;1;1"};
  QTest::newRow("base diversa dall'ammorsamento") << QStringList{"2;0.5;1.5"};
  // More than one entry makes the test pass a cases file; the rows with a single entry use --base,
  // --ammorsamento and --tensione instead.
  QTest::newRow("una serie") << QStringList{"1;1;1", "2;0.5;1.5", "0.8;1.25;2.5", "60;1;1"};
}

// The same inputs through the windows' results run and through the program: the same bytes.
void TestCalcola::comeLeFinestre_stessiByte() {
  QFETCH(QStringList, casi);
  // One folder per front end: both write the same file names, which can then be compared pair by
  // pair.
  QTemporaryDir finestre, riga;
  // Only the name is chosen here. The command line below gives nothing but --nome, so the other
  // fields must be the initial values for the headers to match.
  const output::DatiGenerali dati{"rel", output::kDatiIniziali.calcolista, output::kDatiIniziali.ditta,
                                  output::kDatiIniziali.oggetto};
  {
    forms::Stato stato{QDir(finestre.path())};
    ricevitore_.collega(stato.consegna);
    stato.dati = dati;
    // On the windows' side the header is a step of its own and each case is then added to the
    // report. The program does all of it in one run.
    QVERIFY(output::stampa_intestazione(*stato.dati, stato.cartella).ok());
    for (const QString& c : casi) {
      const QStringList v = c.split(';');
      const sistema::Esito e =
          calcola_e_attendi(calc::parametri_della_fondazione(v[0].toDouble(), v[1].toDouble(), v[2].toDouble()), stato);
      QVERIFY2(e.ok(), qPrintable(e.errore));
    }
  }
  Uscita u;
  if (casi.size() == 1) {
    const QStringList v = casi[0].split(';');
    u = calcola(riga.path(), {"--nome", "rel", "--base", v[0], "--ammorsamento", v[1], "--tensione", v[2]});
  } else {
    QVERIFY(crea_file(riga.filePath("casi.txt")));
    QFile f(riga.filePath("casi.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The comment and the blank line must be skipped: if either were read as a case, the run would
    // be refused or the report would differ.
    f.write("# una serie di prova\n\n" + casi.join('\n').toUtf8() + "\n");
    f.close();
    u = calcola(riga.path(), {"--nome", "rel", "--casi", "casi.txt"});
    // Removed so that the listing at the end is the same for the options and for the cases file.
    QVERIFY(QFile::remove(riga.filePath("casi.txt")));
  }
  QVERIFY2(u.stato == 0, qPrintable(QString::number(u.stato) + " " + u.errore));
  QCOMPARE(leggi_file(riga.filePath("rel.html")), leggi_file(finestre.filePath("rel.html")));
  QCOMPARE(leggi_file(riga.filePath("intelaiata.jpg")), leggi_file(finestre.filePath("intelaiata.jpg")));
  // contenuto() lists hidden files and folders too, so a lock, a backup or a temporary left behind
  // fails here.
  QCOMPARE(contenuto(riga.path()), QStringList({"intelaiata.jpg", "rel.html"}));
}

void TestCalcola::ingressoErrato_esce2SenzaScrivere_data() {
  QTest::addColumn<QStringList>("argomenti");
  QTest::addColumn<QByteArray>("ingresso");  // standard input, for --casi -
  QTest::addColumn<QString>("motivo");
  // With empty input calcola() writes nothing and closes the channel, so a program reading its
  // standard input meets the end at once.
  const QByteArray niente;
  QTest::newRow("opzione sconosciuta") << QStringList{"--nome", "r", "--larghezza", "2"} << niente << "larghezza";
  QTest::newRow("virgola decimale") << QStringList{"--nome",         "r", "--base",     "1,5",
                                                   "--ammorsamento", "1", "--tensione", "1"}
                                    << niente << "usare il punto come separatore decimale";
  QTest::newRow("un valore mancante") << QStringList{"--nome", "r", "--base", "1", "--tensione", "1"} << niente
                                      << "tutti e tre i valori";
  QTest::newRow("NOME FILE vuoto") << QStringList{"--nome", "", "--base", "1", "--ammorsamento", "1", "--tensione", "1"}
                                   << niente << "NOME FILE è vuoto";
  QTest::newRow("senza --nome") << QStringList{"--base", "1", "--ammorsamento", "1", "--tensione", "1"} << niente
                                << "Manca l'opzione «--nome NOME»";
  QTest::newRow("NOME FILE con barra") << QStringList{"--nome",         "../fuori", "--base",     "1",
                                                      "--ammorsamento", "1",        "--tensione", "1"}
                                       << niente << "non può contenere";
  QTest::newRow("riga errata") << QStringList{"--nome", "r", "--casi", "-"} << QByteArray("1;1;1\n# bene\n2;abc;1\n")
                               << "\nriga 3: Il campo «Ammorsamento fondazione» contiene «abc»";
  QTest::newRow("riga con due valori") << QStringList{"--nome", "r", "--casi", "-"} << QByteArray("1;1\n")
                                       << "riga 1: servono tre valori";
  // A single value beside --casi is enough for this refusal; the message is about the conflict,
  // not about the two values that are absent.
  QTest::newRow("caso e file insieme") << QStringList{"--nome", "r", "--base", "1", "--casi", "-"} << niente
                                       << "non entrambi";
  QTest::newRow("file dei casi mancante") << QStringList{"--nome", "r", "--casi", "manca.txt"} << niente
                                          << "Impossibile leggere «manca.txt»: il file non esiste.";
  QTest::newRow("cartella inesistente") << QStringList{"--nome", "r",          "--base", "1",          "--ammorsamento",
                                                       "1",      "--tensione", "1",      "--cartella", "non-esiste"}
                                        << niente << "La cartella di lavoro «non-esiste» non esiste.";
}

void TestCalcola::ingressoErrato_esce2SenzaScrivere() {
  QFETCH(QStringList, argomenti);
  QFETCH(QByteArray, ingresso);
  QFETCH(QString, motivo);
  QTemporaryDir cartella;
  const Uscita u = calcola(cartella.path(), argomenti, ingresso);
  QCOMPARE(u.stato, 2);
  // The newline put in front lets an expected text that begins with one match the first line of
  // the message as well.
  QVERIFY2(("\n" + u.errore).contains(motivo), qPrintable(u.errore));
  // A refused run leaves not even a lock file or a picture behind.
  QCOMPARE(contenuto(cartella.path()), QStringList());
}

void TestCalcola::scritturaFallita_esce1ReportComePrima() {
  QTemporaryDir cartella;
  // A folder holding the report's name makes the write fail although every argument is valid,
  // which is what separates status 1 from status 2.
  QVERIFY(QDir(cartella.path()).mkdir("rel.html"));
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1"});
  QCOMPARE(u.stato, 1);
  QVERIFY2(u.errore.contains("cartella con questo nome"), qPrintable(u.errore));
  // The picture goes in its place only once the report holds its case: here it never does, and the message says so.
  QVERIFY2(u.errore.contains("Il diagramma «intelaiata.jpg» è rimasto com'era."), qPrintable(u.errore));
  // There was no picture before the run, so "as it was" means that there is none now.
  QCOMPARE(contenuto(cartella.path()), QStringList({"rel.html"}));
  // The listing compares names only; this makes sure that the folder was not replaced by a file.
  QVERIFY(QFileInfo(cartella.filePath("rel.html")).isDir());
}

// Another copy (of either program) is writing the report: this one waits for its turn.
void TestCalcola::bloccoDiUnAltroProcesso_attendeEScrive() {
  QTemporaryDir cartella;
  // Held through a pointer so that reset() can release the lock in the middle of the test, while
  // the program is waiting.
  auto blocco = std::make_unique<sistema::Blocco>(cartella.filePath("rel.html.lock"));
  // The lock must be ours before the process starts, otherwise the program could take it first and
  // finish without waiting.
  QCOMPARE(blocco->prova().valore(), true);
  // calcola() returns only after the end of the process, so it cannot serve here: the test has to
  // look at the folder while the program is still running.
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA), {"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1"});
  QVERIFY(p.waitForStarted());
  // waitForFinished() gives false when its time runs out, so this passes only if the program is
  // still alive after a second.
  QVERIFY(!p.waitForFinished(1000));  // still waiting for its turn
  QVERIFY(!QFile::exists(cartella.filePath("rel.html")));
  blocco.reset();
  QVERIFY(p.waitForFinished(30000));
  QCOMPARE(p.exitCode(), 0);
  // The expected bytes are the stored fixtures, not a fresh calculation: a change in what the
  // calculation or the report writes shows up here, where a computed expectation would change
  // along with it.
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html") +
                                                                    leggi_file(FIXTURE_DIR "/risultati_esempio.html")));
}

void TestCalcola::aggiungiECsv() {
  QTemporaryDir cartella;
  const QByteArray intestazione = in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html"));
  const QByteArray sezione = in_modo_testo(leggi_file(FIXTURE_DIR "/risultati_esempio.html"));
  QFile f(cartella.filePath("rel.html"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(intestazione + sezione);  // a report that already holds results
  f.close();
  // The two cases arrive on the standard input ("--casi -"), and sigma.csv is relative to the
  // working directory, so it lands beside the report.
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--aggiungi", "--casi", "-", "--csv", "sigma.csv"},
                           "1;1;1\n2;0.5;1.5\n");
  QVERIFY2(u.stato == 0, qPrintable(u.errore));
  const QByteArray r = leggi_file(cartella.filePath("rel.html"));
  // Added after what was there, exactly: the two new sections and nothing else.
  QCOMPARE(r,
           intestazione + sezione +
               output::sezione_risultati(calc::calcola_tensioni(calc::parametri_della_fondazione(1, 1, 1)).grid) +
               output::sezione_risultati(calc::calcola_tensioni(calc::parametri_della_fondazione(2, 0.5, 1.5)).grid));
  // Adding replaces no earlier results, so no backup copy is expected.
  QVERIFY(!QFile::exists(cartella.filePath("rel.html.bak")));
  const QList<QByteArray> righe = leggi_file(cartella.filePath("sigma.csv")).split('\n');
  constexpr int kCelle = calc::kRighe * calc::kAscisse;
  QCOMPARE(righe.size(), 1 + 2 * kCelle + 1);  // the header, a row per cell, the empty rest after the last line end
  QCOMPARE(righe[0], QByteArray("caso,base (m),ammorsamento (m),tensione (kg/cm²),x (m),z (m),σz (kg/cm²)"));
  // The second case's cells, depth by depth, as the calculation gives them.
  const calc::StressGrid g = calc::calcola_tensioni(calc::parametri_della_fondazione(2, 0.5, 1.5)).grid;
  for (int liv = 0; liv < calc::kRighe; ++liv)
    for (int a = 0; a < calc::kAscisse; ++a) {
      // The row opens with the case's number, 2, then its base 2, ammorsamento 0.5 and tensione
      // 1.5. The abscissa has kScostamentoEtichette taken off before it is printed, while the
      // stress is copied as the text the grid already holds.
      const QByteArray attesa =
          "2,2,0.5,1.5," + QByteArray::fromStdString(calc::piu_breve(g.ascissa2[a] - calc::kScostamentoEtichette)) +
          ',' + QByteArray::fromStdString(calc::piu_breve(g.zeta2[liv])) + ',' +
          QByteArray::fromStdString(g.rigc[liv][a]);
      // Index 0 is the header and the first case fills 1 to kCelle. With liv and a both 0 this
      // gives 1 + kCelle, the second case's first row; each further depth moves on by kAscisse
      // rows.
      QCOMPARE(righe[1 + kCelle + liv * calc::kAscisse + a], attesa);
    }
}

void TestCalcola::tabellaAttraversoUnCollegamento_rifiutata_data() {
  QTest::addColumn<QString>("bersaglio");  // where the link points, from the run's folder
  QTest::addColumn<bool>("report");        // a report is there already
  QTest::newRow("il report, non ancora scritto") << "rel.html" << false;
  QTest::newRow("il report") << "rel.html" << true;
  QTest::newRow("il diagramma, non ancora salvato") << "intelaiata.jpg" << true;
  QTest::newRow("il registro di un'aggiunta") << "rel.html.aggiunta" << true;
  // "secondo" is not a file of the run: it selects the branch that builds a chain of two links,
  // l.csv to secondo to wd/rel.html. Following one link only would not reach the report.
  QTest::newRow("un collegamento al report") << "secondo" << true;
}

// The table may not take the place of a file the run writes, through a link
// either, whether or not that file is there yet: refused, nothing written.
void TestCalcola::tabellaAttraversoUnCollegamento_rifiutata() {
#ifdef Q_OS_WIN
  QSKIP("QFile::link makes a shortcut on Windows, a plain file of its own");
#else
  QFETCH(QString, bersaglio);
  QFETCH(bool, report);
  QTemporaryDir fuori;
  const QDir qui(fuori.path());
  // The program runs in a subfolder and the links stay in its parent, so the listing of wd shows
  // only what the run itself leaves.
  QVERIFY(qui.mkdir("wd"));
  const QString wd = qui.filePath("wd");
  const QByteArray intestazione = in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html"));
  if (report) QVERIFY(scrivi(wd + "/rel.html", intestazione));
  if (bersaglio == "secondo") {
    QVERIFY(QFile::link(wd + "/rel.html", qui.filePath("secondo")));
    QVERIFY(QFile::link(qui.filePath("secondo"), qui.filePath("l.csv")));
  } else {
    // The target need not exist: a dangling link is how the rows for files not yet written are set
    // up.
    QVERIFY(QFile::link(wd + "/" + bersaglio, qui.filePath("l.csv")));
  }
  // The name given, ../l.csv, resembles none of the run's files, so the refusal can come only from
  // following the link.
  const Uscita u = calcola(wd, {"--nome", "rel", "--aggiungi", "--base", "1", "--ammorsamento", "1", "--tensione", "1",
                                "--csv", "../l.csv"});
  if (!report) {  // --aggiungi refuses a missing report first: try it without
    const Uscita nuovo =
        calcola(wd, {"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1", "--csv", "../l.csv"});
    QCOMPARE(nuovo.stato, 2);
    QVERIFY2(nuovo.errore.contains("La tabella CSV non può andare in «rel.html»"), qPrintable(nuovo.errore));
    // Writing through the dangling link would have created rel.html here.
    QCOMPARE(contenuto(wd), QStringList());
    return;
  }
  QCOMPARE(u.stato, 2);
  QVERIFY2(u.errore.contains("La tabella CSV non può andare in"), qPrintable(u.errore));
  // For the rows aimed at the picture and at the record, a write through the link would have added
  // that file to this list.
  QCOMPARE(contenuto(wd), QStringList{"rel.html"});
  QCOMPARE(leggi_file(wd + "/rel.html"), intestazione);
#endif
}

// A folder named in bytes that are not UTF-8 (Latin-1 "café"), as a shell passes it: the run goes there.
void TestCalcola::cartellaNonUtf8_accettata() {
#ifndef Q_OS_UNIX
  QSKIP("Windows folder names are UTF-16: every one of them decodes");
#else
  QTemporaryDir fuori;
  // The path is kept as raw bytes, because the lone byte 0xE9 is not valid UTF-8 and would not
  // survive a trip through QString. For the same reason the folder is made with ::mkdir and the
  // results are looked up with ::access, not with Qt's file classes.
  const QByteArray latino = QFile::encodeName(fuori.path()) + "/caf\xe9";
  QCOMPARE(::mkdir(latino.constData(), 0755), 0);
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(fuori.path());
  // QProcess takes its arguments as QString, so the shell has to produce the byte: octal 351 is
  // 0xE9. The first argument after the script becomes $0, here the program's path, and exec puts
  // the program in the shell's place, so the exit code read below is its own.
  p.start("/bin/sh",
          {"-c", "exec \"$0\" --nome rel --base 1 --ammorsamento 1 --tensione 1 --cartella \"$(printf 'caf\\351')\"",
           QStringLiteral(CALCOLA)});
  QVERIFY(p.waitForFinished(60000));
  QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
  const QByteArray report = latino + "/rel.html";
  QVERIFY(::access(report.constData(), F_OK) == 0);
  QVERIFY(::access((latino + "/intelaiata.jpg").constData(), F_OK) == 0);
  QVERIFY(!QFile::exists(QDir(fuori.path()).filePath("rel.html")));  // not beside it
#endif
}

// A stale record beside another report: a run for this report writes it, exit 0, and says what it left and why.
void TestCalcola::registroEstraneo_lasciatoEDetto() {
  QTemporaryDir cartella;
  const QByteArray intestazione = in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html"));
  const QByteArray sezione = in_modo_testo(leggi_file(FIXTURE_DIR "/risultati_esempio.html"));
  const QByteArray tre = intestazione + sezione + sezione + sezione;
  QVERIFY(scrivi(cartella.filePath("rep.html"), tre));
  // The record names a length half that of rep.html. If the run acted on it by cutting the report
  // back to that length, the comparison at the end would fail.
  const QByteArray registro = "boussinesq aggiunta 1\nprima " + QByteArray::number(tre.size() / 2) + "\n";
  QVERIFY(scrivi(cartella.filePath("rep.html.aggiunta"), registro));
  // The run is for rel, while the record belongs to rep: the two names differ by one letter, and
  // only the first may be written.
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1"});
  QVERIFY2(u.stato == 0, qPrintable(u.errore));
  // The notice goes to the standard error even though the run succeeds with status 0, so a caller
  // must not take text there as a failure.
  QVERIFY2(u.errore.contains("rep.html.aggiunta") && u.errore.contains("non è un registro di questo programma"),
           qPrintable(u.errore));
  QCOMPARE(leggi_file(cartella.filePath("rep.html")), tre);
  // The record itself must also stay byte for byte, neither removed nor rewritten.
  QCOMPARE(leggi_file(cartella.filePath("rep.html.aggiunta")), registro);
}

// Runs the private slots in the order they are declared. Each slot paired with one ending in _data
// runs once per row, with fresh temporary folders every time.
QTEST_MAIN(TestCalcola)
#include "test_calcola.moc"
