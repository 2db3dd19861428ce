// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line program's series and options, run for real: every case
// checked before anything is written, the same messages as the windows, a
// table that cannot overwrite what the run writes, every mistake in Italian,
// two series on one report one after the other, and a series stopped by a
// signal ending with whole sections.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "calc/griglia_tensioni.h"
#include "forms/stato.h"
#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/blocco_file.h"
#include "sistema/sostituzione_file.h"
#include "tests/calcola/processo_calcola.h"
#include "tests/comune/calcolo.h"
#include "tests/comune/supporto.h"

namespace {

const output::DatiGenerali kDati{"rel", output::kDatiIniziali.calcolista, output::kDatiIniziali.ditta,
                                 output::kDatiIniziali.oggetto};

QByteArray intestazione() {
  return output::kBom + output::sezione_intestazione(kDati);
}
QByteArray sezione(double base, double amm, double tens) {
  return output::sezione_risultati(calc::calcola_tensioni(calc::parametri_della_fondazione(base, amm, tens)).grid);
}

// `n` cases, each different, one per line.
#ifdef Q_OS_UNIX  // for the tests of a killed or twice-stopped series, POSIX only
// What the next start-up of either program does in `cartella`, once the
// temporaries there are old enough to be a dead writer's; what it tells.
QString alla_prossima_partenza(const QString& cartella) {
  for (const QString& n : QDir(cartella).entryList(QDir::Files | QDir::Hidden)) {
    QFile f(QDir(cartella).filePath(n));
    if (!f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime))
      return "non invecchiato: " + n;
  }
  sistema::rimuovi_temporanei_orfani(QDir(cartella), output::file_del_programma);
  return output::ripristina_report_interrotti(QDir(cartella)).avviso;
}
#endif

QByteArray casi(int n, int da = 0) {
  QByteArray t;
  for (int i = 0; i < n; ++i) t += QByteArray::number(1 + (da + i) % 97 * 0.01) + ";1;1\n";
  return t;
}

}  // namespace

class TestSerie : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;

 private slots:
  void comeLeFinestre_stessiMessaggi_data();
  void comeLeFinestre_stessiMessaggi();
  void casoRifiutato_nullaScritto_data();
  void casoRifiutato_nullaScritto();
  void csvRifiutato_nullaScritto_data();
  void csvRifiutato_nullaScritto();
  void csvNonScrivibile_reportScrittoEDetto();
  void csvSulloStandardOutput();
  void casiConVirgolaDecimale_letti();
  void opzioniErrate_inItaliano_data();
  void opzioniErrate_inItaliano();
  void doppioTrattino_eAiutoBreve();
  void uscitaChiusa_innocua();
  void secondaSerieDaCapo_copiaSostituitaEDetta();
  void riuscito_nullaSulloStandardError_copiaDetta();
  void rigaLunga_citataTroncata();
  void dueSerieDaCapo_unaDopoLAltra();
  void interrotto_sezioniIntereEStatoTre_data();
  void interrotto_sezioniIntereEStatoTre();
  void interrottoInAttesaDelReport_nullaScritto();
  void interrottoNellaVerifica_subitoENullaScritto();
  void uccisoNelMezzo_diagrammaEReportDiPrima();
  void dueInterruzioni_subitoEFileDiPrima();
  void diagrammaNonAlSuoPosto_reportScrittoEDetto();
  void tabellaGuasta_dettaComeERimasta_data();
  void tabellaGuasta_dettaComeERimasta();
  void discoPieno_reportComePrimaEDettoCosa();
  void uscitaPiena_esce1();
  void avanzamento_soloSuUnTerminale();
  void cartellaNonUtf8_fileNellaCartellaGiusta();
};

void TestSerie::comeLeFinestre_stessiMessaggi_data() {
  QTest::addColumn<QString>("caso");       // "base;ammorsamento;tensione"
  QTest::addColumn<QString>("preparato");  // what is in the folder first
  QTest::addColumn<int>("stato");          // the program's exit status
  // Where the report fails, the windows have saved the picture already; a
  // series keeps the old one, so that the two agree, and says that instead.
  QTest::newRow("base nulla") << "0;1;1"
                              << "" << 2;
  QTest::newRow("meno zero") << "-0;1;1"
                             << "" << 2;
  QTest::newRow("fuori scala") << "1e308;1;1"
                               << "" << 2;
  QTest::newRow("subnormale") << "5e-324;1;1"
                              << "" << 2;
  QTest::newRow("report in sola lettura") << "1;1;1"
                                          << "sola lettura" << 1;
  QTest::newRow("cartella al posto del diagramma") << "1;1;1"
                                                   << "cartella jpg" << 1;
}

// A table of cases through both front ends: the program says what the windows say.
void TestSerie::comeLeFinestre_stessiMessaggi() {
  QFETCH(QString, caso);
  QFETCH(QString, preparato);
  QFETCH(int, stato);
  const QStringList v = caso.split(';');
  QTemporaryDir finestre, riga;
  for (const QTemporaryDir* d : {&finestre, &riga}) {
    QVERIFY(output::stampa_intestazione(kDati, QDir(d->path())).ok());
    if (preparato == "sola lettura")
      QVERIFY(QFile::setPermissions(d->filePath("rel.html"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    if (preparato == "cartella jpg") QVERIFY(QDir(d->path()).mkdir("intelaiata.jpg"));
  }
  QString atteso;
  {
    forms::Stato s{QDir(finestre.path())};
    ricevitore_.collega(s.consegna);
    s.dati = kDati;
    atteso = calcola_e_attendi(calc::parametri_della_fondazione(v[0].toDouble(), v[1].toDouble(), v[2].toDouble()), s)
                 .errore;
  }
  QVERIFY(!atteso.isEmpty());
  const Uscita u =
      calcola(riga.path(), {"--nome", "rel", "--aggiungi", "--base", v[0], "--ammorsamento", v[1], "--tensione", v[2]});
  QCOMPARE(u.stato, stato);
  // The windows' folder is another one: the same words around it.
  const QString qui = QString(atteso)
                          .replace(QDir::toNativeSeparators(finestre.path()), QDir::toNativeSeparators(riga.path()))
                          .replace("Il diagramma «intelaiata.jpg» è stato salvato.",
                                   "Il diagramma «intelaiata.jpg» è rimasto com'era.");
  QVERIFY2(u.errore.startsWith(qui), qPrintable(u.errore + "\n--- invece di ---\n" + qui));
  QCOMPARE(leggi_file(riga.filePath("rel.html")), leggi_file(finestre.filePath("rel.html")));
}

void TestSerie::casoRifiutato_nullaScritto_data() {
  QTest::addColumn<QByteArray>("file");  // the cases file
  QTest::addColumn<QString>("motivo");
  for (const char* base : {"0", "-0", "1e308", "1e-320", "5e-324"})
    QTest::addRow("base %s", base) << QByteArray(base) + ";1;1\n"
                                   << "casi.txt, riga 1: ";
  // Line 52 of a file with two comments, case 50 of 100.
  QByteArray lungo = "# studio\n  # indentato\n" + casi(49) + "0;1;1\n" + casi(50);
  QTest::newRow("riga 52 di 102") << lungo << "casi.txt, riga 52: ";
  QTest::newRow("quattro campi") << QByteArray("1;1;1;1\n")
                                 << "casi.txt, riga 1: servono tre valori separati da «;» "
                                    "(base;ammorsamento;tensione), ce ne sono 4";
}

// Every case, what the calculation refuses included, is checked before anything
// is written: a report with results stays as it is, no header, no table, no picture.
void TestSerie::casoRifiutato_nullaScritto() {
  QFETCH(QByteArray, file);
  QFETCH(QString, motivo);
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("casi.txt"), file));
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--casi", "casi.txt", "--csv", "t.csv"});
  QCOMPARE(u.stato, 2);
  QVERIFY2(u.errore.startsWith(motivo), qPrintable(u.errore));
  QVERIFY2(u.errore.contains("Non è stato scritto nulla"), qPrintable(u.errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "rel.html"}));
}

void TestSerie::csvRifiutato_nullaScritto_data() {
  QTest::addColumn<QString>("csv");
  QTest::addColumn<QString>("motivo");
  for (const char* n :
       {"rel.html", "rel.html.bak", "rel.html.lock", "rel.html.aggiunta", "intelaiata.jpg", "./rel.html"})
    QTest::addRow("%s", n) << QString(n) << "è un file che questo calcolo scrive";
  QTest::newRow("il file dei casi") << "casi.txt"
                                    << "è il file dei casi";
  QTest::newRow("vuoto") << ""
                         << "non un testo vuoto";
}

void TestSerie::csvRifiutato_nullaScritto() {
  QFETCH(QString, csv);
  QFETCH(QString, motivo);
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("casi.txt"), "1;1;1\n"));
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--casi", "casi.txt", "--csv=" + csv});
  QCOMPARE(u.stato, 2);
  QVERIFY2(u.errore.contains(motivo), qPrintable(u.errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "rel.html"}));
}

// A table whose folder is not there: the report and the picture are written,
// and the user is told that the table is not, and why (exit status 1).
void TestSerie::csvNonScrivibile_reportScrittoEDetto() {
  QTemporaryDir cartella;
  QVERIFY(scrivi(cartella.filePath("casi.txt"), "1;1;1\n"));
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--casi", "casi.txt", "--csv", "manca/t.csv"});
  QCOMPARE(u.stato, 1);
  const QString tabella = QDir::toNativeSeparators(QDir(cartella.path()).absoluteFilePath("manca/t.csv"));
  QVERIFY2(u.errore.startsWith("Impossibile scrivere la tabella «" + tabella + "»: ") &&
               u.errore.contains("Il file di stampa e il diagramma sono stati scritti."),
           qPrintable(u.errore));
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "intelaiata.jpg", "rel.html"}));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), intestazione() + sezione(1, 1, 1));
}

// The cases of an Italian table (";" and decimal commas, as an Italian
// spreadsheet exports them) read back as a cases file: the same series, the
// same table. A bad field is quoted as written.
void TestSerie::casiConVirgolaDecimale_letti() {
  QTemporaryDir cartella;
  const QByteArray casi_dati = "1.5;0.75;2\n2;0.5;1.25\n";
  const Uscita prima =
      calcola(cartella.path(), {"--nome", "a", "--casi", "-", "--csv", "-", "--csv-italiano"}, casi_dati);
  QCOMPARE(prima.stato, 0);
  // Each case's values, columns 2 to 4 of its rows, once per case.
  QByteArray dal_foglio;
  QByteArray caso_prima;
  for (const QByteArray& riga : prima.uscita.split('\n').mid(1)) {
    const QList<QByteArray> campi = riga.split(';');
    if (campi.size() < 4 || campi[0] == caso_prima) continue;
    caso_prima = campi[0];
    dal_foglio += campi[1] + ';' + campi[2] + ';' + campi[3] + '\n';
  }
  QCOMPARE(dal_foglio, QByteArray("1,5;0,75;2\n2;0,5;1,25\n"));
  const Uscita di_nuovo =
      calcola(cartella.path(), {"--nome", "b", "--casi", "-", "--csv", "-", "--csv-italiano"}, dal_foglio);
  QVERIFY2(di_nuovo.stato == 0, qPrintable(di_nuovo.errore));
  QCOMPARE(di_nuovo.uscita, prima.uscita);
  const Uscita errata = calcola(cartella.path(), {"--nome", "c", "--casi", "-"}, "1,5;2,x;3\n");
  QCOMPARE(errata.stato, 2);
  QVERIFY2(errata.errore.startsWith("riga 1: Il campo «Ammorsamento fondazione» contiene «2,x»"),
           qPrintable(errata.errore));
}

void TestSerie::csvSulloStandardOutput() {
  QTemporaryDir cartella;
  const Uscita u =
      calcola(cartella.path(), {"--nome", "rel", "--casi", "-", "--csv", "-", "--csv-italiano"}, "1;1;1\n2;0.5;1.5\n");
  QCOMPARE(u.stato, 0);
  QCOMPARE(u.errore, QString());
  const QList<QByteArray> righe = u.uscita.split('\n');
  QCOMPARE(righe.size(), 1 + 2 * calc::kRighe * calc::kAscisse + 1);
  QVERIFY(
      righe[0].startsWith("\xEF\xBB\xBF"
                          "caso;base (m);"));
  QVERIFY2(righe[1 + 120].startsWith("2;2;0,5;1,5;"), righe[121].constData());
  QCOMPARE(contenuto(cartella.path()), QStringList({"intelaiata.jpg", "rel.html"}));
  QVERIFY(!QFile::exists(cartella.filePath("-")));
}

void TestSerie::opzioniErrate_inItaliano_data() {
  QTest::addColumn<QStringList>("argomenti");
  QTest::addColumn<QString>("motivo");
  const QStringList caso{"--base", "1", "--ammorsamento", "1", "--tensione", "1"};
  QTest::newRow("sconosciuta") << QStringList{"--nome", "r", "--pippo"} + caso << "Opzione sconosciuta: «--pippo».";
  QTest::newRow("valore mancante") << QStringList{"--nome"} << "Manca il valore dopo «--nome»";
  QTest::newRow("nome ripetuto") << QStringList{"--nome", "a", "--nome", "b"} + caso
                                 << "L'opzione «--nome» è data più di una volta.";
  QTest::newRow("casi ripetuti") << QStringList{"--nome", "a", "--casi", "x", "--casi", "y"}
                                 << "L'opzione «--casi» è data più di una volta.";
  QTest::newRow("base ripetuta") << QStringList{"--nome", "a", "--base", "2"} + caso
                                 << "L'opzione «--base» è data più di una volta.";
  QTest::newRow("aggiungi senza report") << QStringList{"--nome", "r", "--aggiungi"} + caso
                                         << "Con --aggiungi il file di stampa";
  QTest::newRow("interruttore con valore")
      << QStringList{"--nome", "r", "--aggiungi=si"} + caso << "L'opzione «--aggiungi» non vuole un valore.";
  QTest::newRow("senza argomenti") << QStringList{}
                                   << "Manca l'opzione «--nome NOME»: il nome del file di stampa, senza «.html».";
  QTest::newRow("nome dimenticato") << QStringList{"--nome"} + caso
                                    << "Manca il valore dopo «--nome» (NOME): «--base» è un'opzione";
  QTest::newRow("dopo il doppio trattino")
      << QStringList{"--nome", "r", "--"} + caso << "Argomento non previsto: «--base»";
}

// Started with its standard output or error closed (">&-"): nothing goes into
// the files it opens, and a run that wrote everything ends with 0.
void TestSerie::uscitaChiusa_innocua() {
#ifndef Q_OS_UNIX
  QSKIP("a descriptor closed by the shell is POSIX's");
#else
  for (const char* chiusa : {">&-", "2>&-", ">&- 2>&-"}) {
    QTemporaryDir cartella;
    QProcess p;
    p.setProcessEnvironment(ambiente_senza_schermo());
    p.setWorkingDirectory(cartella.path());
    p.start("sh", {"-c", QString("exec \"$0\" \"$@\" %1").arg(chiusa), CALCOLA, "--nome", "rel", "--base", "1",
                   "--ammorsamento", "1", "--tensione", "1", "--csv", "t.csv"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(leggi_file(cartella.filePath("rel.html")), intestazione() + sezione(1, 1, 1));
    QVERIFY2(!leggi_file(cartella.filePath("t.csv")).contains("Risultati aggiunti"), chiusa);
    QCOMPARE(contenuto(cartella.path()), QStringList({"intelaiata.jpg", "rel.html", "t.csv"}));
  }
#endif
}

// One copy is kept: a second fresh series replaces it, and says so.
void TestSerie::secondaSerieDaCapo_copiaSostituitaEDetta() {
  QTemporaryDir cartella;
  const QStringList caso{"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1"};
  QVERIFY(scrivi(cartella.filePath("rel.html"), intestazione() + sezione(2, 1, 1)));
  QCOMPARE(calcola(cartella.path(), caso).stato, 0);
  QCOMPARE(leggi_file(cartella.filePath("rel.html.bak")), intestazione() + sezione(2, 1, 1));
  const Uscita seconda = calcola(cartella.path(), caso);
  QCOMPARE(seconda.stato, 0);
  QVERIFY2(QString::fromUtf8(seconda.uscita)
               .contains("I risultati precedenti sono stati conservati in rel.html.bak, al posto della copia più "
                         "vecchia che c'era."),
           seconda.uscita.constData());
  QCOMPARE(leggi_file(cartella.filePath("rel.html.bak")), intestazione() + sezione(1, 1, 1));
}

// "--" ends the options, and "-h" is in the help as it works.
void TestSerie::doppioTrattino_eAiutoBreve() {
  QTemporaryDir cartella;
  const Uscita fatto =
      calcola(cartella.path(), {"--nome", "rel", "--base", "1", "--ammorsamento", "1", "--tensione", "1", "--"});
  QCOMPARE(fatto.stato, 0);
  QVERIFY(QFile::exists(cartella.filePath("rel.html")));
  const Uscita aiuto = calcola(cartella.path(), {"-h"});
  QCOMPARE(aiuto.stato, 0);
  QVERIFY2(QString::fromUtf8(aiuto.uscita).contains("\n  -h, --help "), aiuto.uscita.constData());
}

void TestSerie::opzioniErrate_inItaliano() {
  QFETCH(QStringList, argomenti);
  QFETCH(QString, motivo);
  QTemporaryDir cartella;
  const Uscita u = calcola(cartella.path(), argomenti);
  QCOMPARE(u.stato, 2);
  QVERIFY2(u.errore.startsWith(motivo), qPrintable(u.errore));
  for (const char* inglese : {"Unknown", "Missing", "option", "value"}) QVERIFY2(!u.errore.contains(inglese), inglese);
  QCOMPARE(contenuto(cartella.path()), QStringList());
}

// As cron or sudo start it (no XDG_RUNTIME_DIR): nothing on the standard error,
// and the status bar's words on the standard output, the ".bak" kept included.
void TestSerie::riuscito_nullaSulloStandardError_copiaDetta() {
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--base", "2", "--ammorsamento", "1", "--tensione", "1"});
  QCOMPARE(u.stato, 0);
  QCOMPARE(u.errore, QString());
  QCOMPARE(QString::fromUtf8(u.uscita).remove('\r'),  // the console's line ends on Windows
           QString("Intestazione scritta in rel.html. I risultati precedenti sono stati conservati in rel.html.bak.\n"
                   "Risultati aggiunti a rel.html, diagramma salvato come intelaiata.jpg\n"));
  QCOMPARE(leggi_file(cartella.filePath("rel.html.bak")), prima);
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), intestazione() + sezione(2, 1, 1));
  const Uscita zitto =
      calcola(cartella.path(), {"--nome", "rel", "--aggiungi", "--silenzioso", "--casi", "-"}, "1;1;1\n");
  QCOMPARE(zitto.stato, 0);
  QCOMPARE(zitto.errore + zitto.uscita, QString());
}

void TestSerie::rigaLunga_citataTroncata() {
  QTemporaryDir cartella;
  const QByteArray lunga = "1;1;" + QByteArray(10 * 1024 * 1024, 'x') + "\n";
  const Uscita u = calcola(cartella.path(), {"--nome", "rel", "--casi", "-"}, lunga);
  QCOMPARE(u.stato, 2);
  QVERIFY2(u.errore.size() < 1000, qPrintable(u.errore.left(300)));
  QVERIFY2(u.errore.startsWith("riga 1: Il campo «Tensione di esercizio» contiene «xxxx"), qPrintable(u.errore));
  QVERIFY(u.errore.contains("…"));
}

// Two series started afresh on one report at once: one is written whole, then
// the other (the first kept as ".bak"); never their sections interleaved.
void TestSerie::dueSerieDaCapo_unaDopoLAltra() {
  QTemporaryDir cartella;
  constexpr int kCasi = 400;
  QVERIFY(scrivi(cartella.filePath("a.txt"), casi(kCasi)));
  QVERIFY(scrivi(cartella.filePath("b.txt"), casi(kCasi, 40)));
  std::unique_ptr<QProcess> p[2];
  const char* file[] = {"a.txt", "b.txt"};
  for (int i = 0; i < 2; ++i) {
    p[i] = std::make_unique<QProcess>();
    p[i]->setProcessEnvironment(ambiente_senza_schermo());
    p[i]->setWorkingDirectory(cartella.path());
    p[i]->start(QStringLiteral(CALCOLA), {"--nome", "rel", "--silenzioso", "--casi", file[i]});
  }
  for (auto& q : p) {
    QVERIFY(q->waitForFinished(120000));
    QCOMPARE(q->exitCode(), 0);
    QCOMPARE(q->readAllStandardError(), QByteArray());
  }
  QByteArray serie[2] = {intestazione(), intestazione()};
  for (int i = 0; i < kCasi; ++i) {
    serie[0] += sezione(1 + i % 97 * 0.01, 1, 1);
    serie[1] += sezione(1 + (40 + i) % 97 * 0.01, 1, 1);
  }
  const QByteArray r = leggi_file(cartella.filePath("rel.html"));
  const QByteArray bak = leggi_file(cartella.filePath("rel.html.bak"));
  QVERIFY2((r == serie[0] && bak == serie[1]) || (r == serie[1] && bak == serie[0]),
           qPrintable(QString("%1 e %2 byte").arg(r.size()).arg(bak.size())));
}

void TestSerie::interrotto_sezioniIntereEStatoTre_data() {
  QTest::addColumn<int>("segnale");
#ifdef Q_OS_UNIX
  QTest::newRow("SIGINT") << int(SIGINT);
  QTest::newRow("SIGTERM") << int(SIGTERM);
  QTest::newRow("SIGHUP") << int(SIGHUP);
#endif
}

// Told to stop while writing: the case being written ends, no later one
// starts, the report holds whole sections and the picture of the last one.
void TestSerie::interrotto_sezioniIntereEStatoTre() {
#ifndef Q_OS_UNIX
  QSKIP("signals are POSIX; Windows' console events are not sent under wine");
#else
  QFETCH(int, segnale);
  QTemporaryDir cartella;
  constexpr int kCasi = 20000;
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(kCasi)));
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA), {"--nome", "rel", "--casi", "casi.txt", "--csv", "t.csv"});
  QVERIFY(p.waitForStarted());
  // Writing, under the report's lock.
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(cartella.filePath("rel.html.lock")) && t.elapsed() < 60000) QTest::qWait(5);
  QTest::qWait(300);
  QVERIFY(::kill(static_cast<pid_t>(p.processId()), segnale) == 0);
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitStatus(), QProcess::NormalExit);
  QCOMPARE(p.exitCode(), 3);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("Interrotto: sono stati scritti "), qPrintable(errore));
  const QByteArray h = intestazione();
  const QByteArray r = leggi_file(cartella.filePath("rel.html"));
  QVERIFY(r.startsWith(h));
  qsizetype k = 0;
  for (qsizetype at = h.size(); at < r.size(); ++k) {
    const QByteArray s = sezione(1 + static_cast<double>(k % 97) * 0.01, 1, 1);
    QVERIFY2(r.mid(at, s.size()) == s, qPrintable(QString("sezione %1").arg(k + 1)));
    at += s.size();
  }
  QVERIFY2(k > 0 && k < kCasi, qPrintable(QString::number(k)));
  QVERIFY(errore.contains(
      QString("scritti %1 casi")
          .arg(k >= 1000 ? QString("%1.%2").arg(k / 1000).arg(k % 1000, 3, 10, QChar('0')) : QString::number(k))));
  // The table has the cases written, and the picture is the last one's.
  QCOMPARE(leggi_file(cartella.filePath("t.csv")).count('\n'), 1 + k * calc::kRighe * calc::kAscisse);
  QTemporaryDir solo;
  QCOMPARE(
      calcola(solo.path(), {"--nome", "uno", "--base", QString::number(1 + static_cast<double>((k - 1) % 97) * 0.01),
                            "--ammorsamento", "1", "--tensione", "1"})
          .stato,
      0);
  QVERIFY2(leggi_file(cartella.filePath("intelaiata.jpg")) == leggi_file(QDir(solo.path()).filePath("intelaiata.jpg")),
           "the picture is not the last written case's");
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "intelaiata.jpg", "rel.html", "t.csv"}));
#endif
}

// Another copy holds the report for long (a series of its own): Ctrl+C while
// this one waits for its turn ends it there, with nothing written in the report.
void TestSerie::interrottoInAttesaDelReport_nullaScritto() {
#ifndef Q_OS_UNIX
  QSKIP("signals are POSIX; Windows' console events are not sent under wine");
#else
  QTemporaryDir cartella;
  const QByteArray prima = intestazione();
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  auto blocco = std::make_unique<sistema::Blocco>(cartella.filePath("rel.html.lock"));
  QCOMPARE(blocco->prova().valore(), true);
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA),
          {"--nome", "rel", "--aggiungi", "--base", "1", "--ammorsamento", "1", "--tensione", "1"});
  QVERIFY(p.waitForStarted());
  QVERIFY(!p.waitForFinished(1500));  // waiting for its turn
  QVERIFY(::kill(static_cast<pid_t>(p.processId()), SIGINT) == 0);
  QVERIFY(p.waitForFinished(5000));
  QCOMPARE(p.exitCode(), 3);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("Interrotto mentre attendeva il file di stampa"), qPrintable(errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
#endif
}

// Ctrl+C while the cases are checked (seconds, for a large series): it stops
// there at once, says so, and nothing is written.
void TestSerie::interrottoNellaVerifica_subitoENullaScritto() {
#ifndef Q_OS_UNIX
  QSKIP("signals are POSIX; Windows' console events are not sent under wine");
#else
  QTemporaryDir cartella;
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(300000)));
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA), {"--nome", "rel", "--casi", "casi.txt", "--csv", "t.csv"});
  QVERIFY(p.waitForStarted());
  QTest::qWait(400);
  QVERIFY2(p.state() == QProcess::Running, "the check ended before the signal: a longer series is needed");
  QElapsedTimer t;
  t.start();
  QVERIFY(::kill(static_cast<pid_t>(p.processId()), SIGINT) == 0);
  QVERIFY(p.waitForFinished(60000));
  const qint64 ms = t.elapsed();
  QCOMPARE(p.exitCode(), 3);
  QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
           QString("Interrotto durante la verifica dei casi: non è stato scritto nulla.\n"));
  QVERIFY2(ms < 1000, qPrintable(QString("%1 ms dopo il segnale").arg(ms)));
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt"}));
#endif
}

// Killed in the middle of a series (SIGKILL: nothing of it runs again): the
// report keeps none of the series once the next start-up has acted on its
// record, and the picture is the one it had, not the series' last case.
void TestSerie::uccisoNelMezzo_diagrammaEReportDiPrima() {
#ifndef Q_OS_UNIX
  QSKIP("a kill at a moment of the test's choosing is POSIX's SIGKILL");
#else
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("intelaiata.jpg"), "il diagramma di prima"));
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(20000)));
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA), {"--nome", "rel", "--aggiungi", "--casi", "casi.txt"});
  QVERIFY(p.waitForStarted());
  QElapsedTimer t;
  t.start();
  while (!QFile::exists(cartella.filePath("rel.html.aggiunta")) && t.elapsed() < 60000) QTest::qWait(5);
  QTest::qWait(300);
  QVERIFY(p.state() == QProcess::Running);
  p.kill();
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(leggi_file(cartella.filePath("intelaiata.jpg")), QByteArray("il diagramma di prima"));
  QCOMPARE(alla_prossima_partenza(cartella.path()), QString());
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
  QCOMPARE(leggi_file(cartella.filePath("intelaiata.jpg")), QByteArray("il diagramma di prima"));
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "intelaiata.jpg", "rel.html"}));
#endif
}

// Ctrl+C, then Ctrl+C again while the report is being synced (a slow disk):
// the first says what the program is doing, the second ends it at once; the
// table's temporary goes with it, and once the next start-up has acted on
// the report's record, every file is as it was before the series.
void TestSerie::dueInterruzioni_subitoEFileDiPrima() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the slow disk is the fault library's, loaded with LD_PRELOAD, which only Linux has");
#else
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("intelaiata.jpg"), "il diagramma di prima"));
  QVERIFY(scrivi(cartella.filePath("t.csv"), "la tabella di prima\n"));
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(30000)));
  QProcess p;
  QProcessEnvironment env = ambiente_senza_schermo();
  env.insert("LD_PRELOAD", GUASTO_LIBRERIA);
  env.insert("GUASTO_RITARDO_MS", "1500");
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", asan.isEmpty() ? "verify_asan_link_order=0" : asan + ":verify_asan_link_order=0");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA), {"--nome", "rel", "--aggiungi", "--casi", "casi.txt", "--csv", "t.csv"});
  QVERIFY(p.waitForStarted());
  QElapsedTimer t;
  t.start();
  // Past the record's sync and the folder's (1.5 s each here): the sections are being written.
  while (!QFile::exists(cartella.filePath("rel.html.aggiunta")) && t.elapsed() < 60000) QTest::qWait(5);
  QTest::qWait(3500);
  QVERIFY(::kill(static_cast<pid_t>(p.processId()), SIGINT) == 0);
  QTest::qWait(300);  // the loop has seen it, and the report's sync has begun
  QVERIFY2(p.state() == QProcess::Running, "ended before the second stop: a slower disk is needed");
  t.restart();
  QVERIFY(::kill(static_cast<pid_t>(p.processId()), SIGINT) == 0);
  QVERIFY(p.waitForFinished(60000));
  const qint64 ms = t.elapsed();
  QCOMPARE(p.exitCode(), 3);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("Interruzione: si chiudono il file di stampa") && errore.contains("Interrotto subito"),
           qPrintable(errore));
  QVERIFY2(ms < 1000, qPrintable(QString("%1 ms dopo la seconda interruzione").arg(ms)));
  QCOMPARE(leggi_file(cartella.filePath("t.csv")), QByteArray("la tabella di prima\n"));
  QCOMPARE(leggi_file(cartella.filePath("intelaiata.jpg")), QByteArray("il diagramma di prima"));
  QCOMPARE(alla_prossima_partenza(cartella.path()), QString());
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "intelaiata.jpg", "rel.html", "t.csv"}));
#endif
}

// The picture, written beside the old one, cannot take its place once the
// report holds the series (a rename that fails): the report is written, the
// old picture stays, and the message says both, with exit status 1.
void TestSerie::diagrammaNonAlSuoPosto_reportScrittoEDetto() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the failing rename is the fault library's, loaded with LD_PRELOAD, which only Linux has");
#else
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("intelaiata.jpg"), "il diagramma di prima"));
  QProcess p;
  QProcessEnvironment env = ambiente_senza_schermo();
  env.insert("LD_PRELOAD", GUASTO_LIBRERIA);
  env.insert("GUASTO_OP", "rename");
  env.insert("GUASTO_ERRNO", "EIO");
  env.insert("GUASTO_FILE", "intelaiata.jpg.boussinesq-");
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", asan.isEmpty() ? "verify_asan_link_order=0" : asan + ":verify_asan_link_order=0");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA),
          {"--nome", "rel", "--aggiungi", "--base", "2", "--ammorsamento", "1", "--tensione", "1"});
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitCode(), 1);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("Diagramma non salvato") &&
               errore.contains("Il file di stampa è stato scritto; il diagramma è rimasto quello di prima."),
           qPrintable(errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima + sezione(2, 1, 1));
  QCOMPARE(leggi_file(cartella.filePath("intelaiata.jpg")), QByteArray("il diagramma di prima"));
  QCOMPARE(contenuto(cartella.path()), QStringList({"intelaiata.jpg", "rel.html"}));
#endif
}

// The table's own write fails at its last (here its only) piece, or its
// folder does not confirm its rename: the report and the picture are written,
// exit status 1, and the message says what became of the table.
void TestSerie::tabellaGuasta_dettaComeERimasta_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("inizio");  // of the table's message, after its name
  QTest::addColumn<bool>("tabella");    // whether it is in its place
  QTest::newRow("ultimo pezzo non scritto")
      << "write"
      << "t.csv.boussinesq-"
      << "Impossibile scrivere la tabella «%1»: spazio esaurito sul disco." << false;
  QTest::newRow("rinomina non confermata")
      << "fsync"
      << "/tabelle$"
      << "La tabella «%1» è stata scritta, ma il sistema non ha confermato" << true;
}

void TestSerie::tabellaGuasta_dettaComeERimasta() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the failing calls are the fault library's, loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, op);
  QFETCH(QString, file);
  QFETCH(QString, inizio);
  QFETCH(bool, tabella);
  QTemporaryDir cartella;
  QVERIFY(QDir(cartella.path()).mkdir("tabelle"));
  QProcess p;
  QProcessEnvironment env = ambiente_senza_schermo();
  env.insert("LD_PRELOAD", GUASTO_LIBRERIA);
  env.insert("GUASTO_OP", op);
  env.insert("GUASTO_ERRNO", "ENOSPC");
  env.insert("GUASTO_FILE", file);
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", asan.isEmpty() ? "verify_asan_link_order=0" : asan + ":verify_asan_link_order=0");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(cartella.path());
  p.start(QStringLiteral(CALCOLA),
          {"--nome", "rel", "--base", "2", "--ammorsamento", "1", "--tensione", "1", "--csv", "tabelle/t.csv"});
  QVERIFY(p.waitForFinished(60000));
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QCOMPARE(p.exitCode(), 1);
  const QString t = QDir::toNativeSeparators(QDir(cartella.path()).absoluteFilePath("tabelle/t.csv"));
  QVERIFY2(errore.contains(inizio.arg(t)), qPrintable(errore));
  QCOMPARE(QFile::exists(cartella.filePath("tabelle/t.csv")), tabella);
  QCOMPARE(contenuto(cartella.filePath("tabelle")), tabella ? QStringList{"t.csv"} : QStringList());
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), intestazione() + sezione(2, 1, 1));
  QVERIFY(QFile::exists(cartella.filePath("intelaiata.jpg")));
#endif
}

// The disk fills up in the middle of a series (a file-size limit cuts a write
// short): the report and the picture are as they were, and the message says
// what was not written.
void TestSerie::discoPieno_reportComePrimaEDettoCosa() {
#ifndef Q_OS_UNIX
  QSKIP("a file-size limit per process is a POSIX resource limit");
#else
  QTemporaryDir cartella;
  const QByteArray prima = intestazione() + sezione(1, 1, 1);
  QVERIFY(scrivi(cartella.filePath("rel.html"), prima));
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(300)));
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  // About a megabyte: the picture fits, three hundred sections do not.
  p.start("bash", {"-c", "trap '' XFSZ; ulimit -f 2048; exec \"$1\" --nome rel --aggiungi --casi casi.txt --csv t.csv",
                   "bash", CALCOLA});
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitCode(), 1);
  const QString errore = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(errore.contains("file troppo grande") && errore.contains("Il file di stampa è rimasto com'era.") &&
               errore.contains("Il diagramma «intelaiata.jpg» è rimasto com'era.") &&
               errore.contains("La tabella CSV non è stata scritta."),
           qPrintable(errore));
  QCOMPARE(leggi_file(cartella.filePath("rel.html")), prima);
  QCOMPARE(contenuto(cartella.path()), QStringList({"casi.txt", "rel.html"}));
#endif
}

void TestSerie::uscitaPiena_esce1() {
#ifndef Q_OS_LINUX
  QSKIP("/dev/full is Linux's");
#else
  for (const char* opzione : {"--help", "--version"}) {
    QProcess p;
    p.setProcessEnvironment(ambiente_senza_schermo());
    p.setStandardOutputFile("/dev/full");
    p.start(QStringLiteral(CALCOLA), {opzione});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QString("Impossibile scrivere sullo standard output: spazio esaurito sul disco.\n"));
  }
#endif
}

// A progress line where someone reads it (a terminal, here a pseudo-terminal
// of script(1)); none through a pipe, and none with --silenzioso.
void TestSerie::avanzamento_soloSuUnTerminale() {
#ifndef Q_OS_LINUX
  QSKIP("script(1) is util-linux's");
#else
  QTemporaryDir cartella;
  QVERIFY(scrivi(cartella.filePath("casi.txt"), casi(1500)));
  for (const bool silenzioso : {false, true}) {
    QProcess p;
    p.setProcessEnvironment(ambiente_senza_schermo());
    p.setWorkingDirectory(cartella.path());
    const QString comando =
        QString("'%1' --nome rel --casi casi.txt%2").arg(CALCOLA, silenzioso ? " --silenzioso" : "");
    p.start("script", {"-qec", comando, "/dev/null"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QByteArray visto = p.readAllStandardOutput();
    QCOMPARE(visto.contains("caso 1.500 di 1.500"), !silenzioso);
    // The check of the cases first, from its first line.
    QCOMPARE(visto.contains("verifica 0 di 1.500"), !silenzioso);
  }
  const Uscita tubo = calcola(cartella.path(), {"--nome", "rel", "--casi", "casi.txt"});
  QCOMPARE(tubo.stato, 0);
  QCOMPARE(tubo.errore, QString());
#endif
}

// Started in a folder whose name is not UTF-8, it writes there, as the windows do.
void TestSerie::cartellaNonUtf8_fileNellaCartellaGiusta() {
#ifndef Q_OS_LINUX
  QSKIP("a name that is not UTF-8 is a Linux file system's");
#else
  QTemporaryDir cartella;
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella.path());
  p.start("bash", {"-c",
                   "mkdir $'relazioni \\xe8' && cd $'relazioni \\xe8' && \"$1\" --nome rel --base 1 --ammorsamento 1 "
                   "--tensione 1 && ls && ls -A .. | wc -l",
                   "bash", CALCOLA});
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitCode(), 0);
  QCOMPARE(p.readAllStandardOutput(),
           QByteArray("Intestazione scritta in rel.html\nRisultati aggiunti a rel.html, "
                      "diagramma salvato come intelaiata.jpg\nintelaiata.jpg\nrel.html\n1\n"));
#endif
}

QTEST_MAIN(TestSerie)
#include "test_serie.moc"
