// SPDX-License-Identifier: GPL-3.0-or-later
// The report and the picture under faults: failing system calls (a library of
// ours loaded with LD_PRELOAD), a file-size limit that cuts a write short,
// special files, a file held by another program, two processes on one report
// and kills in the middle of a burst of runs. Each case runs the program's
// own code in a child process of this test, so that the fault touches nothing
// else; afterwards the files must be as before, or whole.
#include <QtGlobal>
#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "forms/messaggi.h"
#include "forms/risultati.h"
#include "forms/stato.h"
#include "output/nome_file.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/aggiunta_file.h"
#include "sistema/file_di_sistema.h"
#include "sistema/somma_di_controllo.h"
#include "sistema/sostituzione_file.h"
#include "tests/comune/calcolo.h"
#include "tests/comune/report_di_prova.h"
#include "tests/comune/supporto.h"
#include "tests/fixture/parametri.h"

namespace {

// Our temporaries and locks left in the folder.
QStringList avanzi(const QDir& d) {
  QStringList r;
  for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
    if (n.contains(sistema::kMarcaTemporaneo) || n.endsWith(".lock") || n.endsWith(sistema::kSuffissoAggiunta)) r << n;
  return r;
}

// A line of /proc/self/status, in kB: where Linux tells the resident memory.
qint64 memoria(const char* voce) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith(QByteArray(voce) + ':'))
      return riga.mid(qstrlen(voce) + 1).trimmed().split(' ')[0].toLongLong();
  return -1;
}

// The child's side: what the parent asked for, with its result in esito.txt;
// 0 when it could be told there.
int esegui_scenario(const QString& quale) {
  const QDir qui(qEnvironmentVariable("BOUSSINESQ_CARTELLA"));
#ifdef Q_OS_UNIX
  if (qEnvironmentVariableIsSet("BOUSSINESQ_LIMITE_FILE")) {
    std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of a killed process
    const rlim_t limite = qEnvironmentVariable("BOUSSINESQ_LIMITE_FILE").toULongLong();
    const rlimit r{limite, limite};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 1;
  }
#endif
  forms::Stato stato{qui};
  stato.consegna.imposta_desktop([](const QUrl&) { return true; });
  stato.dati = kDatiDiProva;
  QString esito;
  QString titolo;  // of the message, where the outcome gives one
  const auto tieni = [&esito, &titolo](const sistema::Esito& e) {
    esito = e.errore;
    titolo = e.titolo;
  };
  if (quale == "intestazione") {
    tieni(output::stampa_intestazione(kDatiDiProva, stato.cartella));
  } else if (quale == "risultati") {
    tieni(output::stampa_risultati(calc::calcola_tensioni(kUnoUnoUno).grid, kDatiDiProva, stato.cartella));
  } else if (quale == "calcolo") {
    tieni(calcola_e_attendi(kUnoUnoUno, stato));
  } else if (quale == "ripristino") {
    esito = output::ripristina_report_interrotti(stato.cartella).avviso;
  } else if (quale == "finestra_intestazione" || quale == "finestra_calcolo") {
    // Through the windows, as the user clicks: the message's own title and text.
    QWidget root;
    QWidget* w = nullptr;
    if (quale == "finestra_intestazione") {
      w = forms::Dati_Generali(&root, stato);
      const QString campi[] = {kDatiDiProva.nome, kDatiDiProva.calcolista, kDatiDiProva.ditta, kDatiDiProva.oggetto};
      for (int i = 0; i < 4; ++i) w->findChild<QLineEdit*>(QStringLiteral("enter%1").arg(i))->setText(campi[i]);
    } else {
      w = forms::dati_fondazione(&root, stato);
      for (const char* c : {"entra0", "entra1", "entra2"}) w->findChild<QLineEdit*>(c)->setText("1");
    }
    w->findChild<QPushButton*>("conferma")->click();
    stato.scrivano.attendi();
    if (auto* m = root.findChild<QMessageBox*>()) {
      esito = forms::testo_del_messaggio(m);
      titolo = m->windowTitle();
    }
  } else if (quale == "serie") {
    // Two sections added under one hold of the lock, as the companion adds a series.
    auto serie = output::Serie::inizia(kDatiDiProva, stato.cartella, false, output::kAttesaDelTurno);
    if (!serie) {
      esito = serie.motivo();
    } else {
      for (int i = 0; i < 2 && esito.isEmpty(); ++i)
        if (const sistema::Riuscita r = (*serie)->aggiungi(sezione_di_prova()); !r) esito = r.motivo();
      if (esito.isEmpty()) tieni((*serie)->concludi());
    }
  } else if (quale == "clic") {
    // Clicks as fast as the event loop takes them, the outcomes told later.
    if (!calcola_e_attendi(kUnoUnoUno, stato).ok()) return 1;
    const qint64 prima = memoria("VmRSS");
    const int volte = qEnvironmentVariableIntValue("BOUSSINESQ_VOLTE");
    qint64 piu_lunga = 0;
    int fatti = 0;
    QElapsedTimer t;
    for (int i = 0; i < volte; ++i) {
      t.start();
      forms::Bou_intelaiata(kUnoUnoUno, *stato.dati, stato, [&esito, &fatti](const sistema::Esito& e) {
        ++fatti;
        if (!e.ok() && esito.isEmpty()) esito = e.errore;
      });
      piu_lunga = qMax(piu_lunga, t.elapsed());
    }
    stato.scrivano.attendi();
    if (fatti != volte) esito = QStringLiteral("%1 esiti su %2").arg(fatti).arg(volte);
    if (!scrivi(qui.filePath("misure.txt"),
                QByteArray::number((memoria("VmHWM") - prima) / 1024) + ' ' + QByteArray::number(piu_lunga)))
      return 1;
  } else if (quale == "resistenza") {
    // A long session as the program has it: no test desktop (the offscreen
    // platform has none to hand pictures to), the report started again every
    // hundred runs as a new study is. Memory and threads after the first
    // hundred runs, and at the end.
    stato.consegna.imposta_desktop({});
    qint64 rss_100 = 0;
    qint64 fili_massimi = 0;
    for (int i = 1; i <= 1100 && esito.isEmpty(); ++i) {
      esito = calcola_e_attendi(kUnoUnoUno, stato).errore;
      if (i % 100 == 0) esito += output::stampa_intestazione(kDatiDiProva, stato.cartella).errore;
      if (i == 100) rss_100 = memoria("VmRSS");
      if (i >= 100) fili_massimi = qMax(fili_massimi, memoria("Threads"));
    }
    if (!scrivi(qui.filePath("misure.txt"), QByteArray::number(rss_100) + ' ' + QByteArray::number(memoria("VmRSS")) +
                                                ' ' + QByteArray::number(fili_massimi)))
      return 1;
  } else if (quale == "raffica") {
    const int volte = qEnvironmentVariableIntValue("BOUSSINESQ_VOLTE");
    for (int i = 0; i < volte && esito.isEmpty(); ++i) esito = calcola_e_attendi(kUnoUnoUno, stato).errore;
  }
  if (!titolo.isEmpty() && !scrivi(qui.filePath("titolo.txt"), titolo.toUtf8())) return 1;
  return scrivi(qui.filePath(qEnvironmentVariable("BOUSSINESQ_ESITO", "esito.txt")), esito.toUtf8()) ? 0 : 1;
}

}  // namespace
class TestGuasti : public QObject {
  Q_OBJECT

  QTemporaryDir cartella_;
  QDir dir() const { return QDir(cartella_.path()); }

  // Runs `scenario` in a child of this test, in the test's folder, with
  // `ambiente` added; returns the message it ended with ("" if none).
  void avvia(QProcess& p, const QString& scenario, const QStringList& ambiente = {}) {
    QProcessEnvironment env = ambiente_del_figlio(ambiente);
    env.insert("BOUSSINESQ_SCENARIO", scenario);
    env.insert("BOUSSINESQ_CARTELLA", cartella_.path());
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
  }

  QString figlio(const QString& scenario, const QStringList& ambiente = {}, int* uscita = nullptr) {
    QProcess p;
    avvia(p, scenario, ambiente);
    if (!p.waitForFinished(120000)) return "il processo figlio non è finito";
    if (uscita) *uscita = p.exitCode();
    return QString::fromUtf8(leggi_file(dir().filePath("esito.txt")));
  }

 private slots:
  void init() {
    for (const QString& n : dir().entryList(QDir::Files | QDir::Hidden | QDir::System)) dir().remove(n);
  }

  void chiamataFallita_nulla_cambia_data();
  void chiamataFallita_nulla_cambia();
  void syncDellaCartellaFallito_scrittoMaNonConfermato_data();
  void syncDellaCartellaFallito_scrittoMaNonConfermato();
  void limiteDiDimensione_accodamentoMonco_reportComePrima();
  void fileSpeciale_rifiutatoSubito_data();
  void fileSpeciale_rifiutatoSubito();
  void cartellaAlPostoDelBlocco_dettoCosaCe_data();
  void cartellaAlPostoDelBlocco_dettoCosaCe();
  void fileApertoDaUnAltroProgramma_sezioneAggiuntaIntestazioneNo();
  void fileTenutoSenzaCondivisione_inUsoInItaliano_data();
  void fileTenutoSenzaCondivisione_inUsoInItaliano();
  void piuProcessi_nessunaSezionePersa_data();
  void piuProcessi_nessunaSezionePersa();
  void uccisoDuranteUnaRaffica_reportASezioniIntere();
  void uccisoNellAggiunta_ripristinatoASezioniIntere_data();
  void uccisoNellAggiunta_ripristinatoASezioniIntere();
  void letturaFallitaNelRipristino_nienteTagliato_data();
  void letturaFallitaNelRipristino_nienteTagliato();
  void registroNonRimovibile_data();
  void registroNonRimovibile();
  void syncDellaCartellaDopoIlRegistro_nonConfermato_data();
  void syncDellaCartellaDopoIlRegistro_nonConfermato();
  void temporaneiOrfani_soloINostriAbbandonati();
  void syncLento_avvioNelMezzo_temporaneoIntatto();
  void clicPiuRapidiDelDisco_memoriaLimitataSezioniInOrdine();
  void milleRun_memoriaEFiliPiatti();
  void cartellaNonUtf8_fileNellaCartellaGiusta();
};

void TestGuasti::chiamataFallita_nulla_cambia_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("errno_");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("motivo");
  QTest::addColumn<bool>("report_esiste");  // before the step
  const QString rep = "rel.html" + sistema::kMarcaTemporaneo;
  const QString jpg = "intelaiata.jpg" + sistema::kMarcaTemporaneo;
  QTest::newRow("intestazione, disco pieno") << "intestazione"
                                             << "write"
                                             << "ENOSPC" << rep << "spazio esaurito" << true;
  QTest::newRow("intestazione, nessun report") << "intestazione"
                                               << "write"
                                               << "ENOSPC" << rep << "non è stato creato" << false;
  QTest::newRow("intestazione, sync EIO") << "intestazione"
                                          << "fdatasync"
                                          << "EIO" << rep << "errore di lettura" << true;
  QTest::newRow("intestazione, rename EIO") << "intestazione"
                                            << "rename"
                                            << "EIO" << rep << "errore di lettura" << true;
  // A close that fails before the rename: what was written may not be all there, and it must not take the report's
  // place.
  QTest::newRow("intestazione, close EIO") << "intestazione"
                                           << "close"
                                           << "EIO" << rep << "errore di lettura" << true;
  // A section is added at the report's end, after a record of its length: each failure cuts it back.
  const QString fine = "rel.html$";
  QTest::newRow("intestazione, permessi non copiati") << "intestazione"
                                                      << "fchmod"
                                                      << "EIO"
                                                      << "rel.html.boussinesq-"
                                                      << "i suoi permessi non si possono dare" << true;
  QTest::newRow("accodamento, disco pieno") << "risultati"
                                            << "write"
                                            << "ENOSPC" << fine << "spazio esaurito" << true;
  QTest::newRow("accodamento, sync EIO") << "risultati"
                                         << "fdatasync"
                                         << "EIO" << fine << "errore di lettura" << true;
  QTest::newRow("accodamento, close EIO") << "risultati"
                                          << "close"
                                          << "EIO" << fine << "errore di lettura" << true;
  QTest::newRow("accodamento, registro non scritto") << "risultati"
                                                     << "write"
                                                     << "ENOSPC"
                                                     << "rel.html.aggiunta"
                                                     << "spazio esaurito" << true;
  QTest::newRow("accodamento, registro non sincronizzato") << "risultati"
                                                           << "fdatasync"
                                                           << "EIO"
                                                           << "rel.html.aggiunta"
                                                           << "errore di lettura" << true;
  QTest::newRow("accodamento, registro non chiuso") << "risultati"
                                                    << "close"
                                                    << "EIO"
                                                    << "rel.html.aggiunta"
                                                    << "errore di lettura" << true;
  QTest::newRow("accodamento, nessun report") << "risultati"
                                              << "write"
                                              << "ENOSPC" << rep << "non è stato creato" << false;
  QTest::newRow("diagramma, disco pieno") << "calcolo"
                                          << "write"
                                          << "ENOSPC" << jpg << "spazio esaurito" << true;
  QTest::newRow("diagramma, sync EIO") << "calcolo"
                                       << "fdatasync"
                                       << "EIO" << jpg << "errore di lettura" << true;
}

void TestGuasti::chiamataFallita_nulla_cambia() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  QFETCH(QString, op);
  QFETCH(QString, errno_);
  QFETCH(QString, file);
  QFETCH(QString, motivo);
  QFETCH(bool, report_esiste);
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova();
  if (report_esiste) QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  QVERIFY(scrivi(dir().filePath("intelaiata.jpg"), "vecchia"));
  const QString m = figlio(
      scenario, {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=" + op, "GUASTO_ERRNO=" + errno_, "GUASTO_FILE=" + file});
  QVERIFY2(!m.isEmpty(), "a failure reported as success");
  QVERIFY2(m.contains(motivo), qPrintable(m));
  // The advice fits the cause: a full disk wants room, not a look at the folder.
  const bool pieno = errno_ == "ENOSPC";
  QVERIFY2(m.contains("Liberare spazio sul disco") == pieno, qPrintable(m));
  QVERIFY2(m.contains("Verificare che la cartella") == !pieno, qPrintable(m));
  if (report_esiste)
    QCOMPARE(leggi_file(dir().filePath("rel.html")), prima);
  else
    QVERIFY(!QFile::exists(dir().filePath("rel.html")));
  // A picture that failed leaves the old one, and the run stops before the report.
  if (scenario == "calcolo") QVERIFY(m.contains("Il file di stampa non è stato aggiornato"));
  QCOMPARE(leggi_file(dir().filePath("intelaiata.jpg")), QByteArray("vecchia"));
  // Where the report's own syncs or closes fail, its cut back is not confirmed
  // either: the record stays, says so, and the next writer cuts again.
  const bool taglio_non_confermato = file == "rel.html$" && (op == "fdatasync" || op == "close");
  QCOMPARE(QFile::exists(dir().filePath("rel.html.aggiunta")), taglio_non_confermato);
  if (taglio_non_confermato) {
    QVERIFY2(m.contains("La parte aggiunta sarà tolta alla prossima scrittura"), qPrintable(m));
    QCOMPARE(figlio("ripristino"), QString());
    QCOMPARE(leggi_file(dir().filePath("rel.html")), prima);
  }
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

// The rename is on the disk only once the folder is synced. When that sync
// fails the report has its new contents all the same: the user is told it is
// written but not confirmed, under a title that says so (not "not created"),
// and where the results it held were kept.
void TestGuasti::syncDellaCartellaFallito_scrittoMaNonConfermato_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<bool>("con_risultati");  // the report held results: they are kept as .bak first
  QTest::addColumn<QString>("titolo");
  QTest::newRow("intestazione") << "intestazione" << false << "File di stampa non confermato";
  QTest::newRow("intestazione su risultati") << "intestazione" << true << "File di stampa non confermato";
  // A results section is added in place and synced itself: the picture's rename is the one that waits.
  QTest::newRow("calcolo") << "calcolo" << true << "";
  // The same through the windows: the title of the message the user reads.
  QTest::newRow("finestra, intestazione su risultati")
      << "finestra_intestazione" << true << "File di stampa non confermato";
  QTest::newRow("finestra, calcolo") << "finestra_calcolo" << true << "Calcolo interrotto";
}

void TestGuasti::syncDellaCartellaFallito_scrittoMaNonConfermato() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  QFETCH(bool, con_risultati);
  QFETCH(QString, titolo);
  const QByteArray prima = con_risultati ? intestazione_di_prova() + sezione_di_prova() : QByteArray("vecchio");
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  const QString m = figlio(scenario, {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=fsync", "GUASTO_ERRNO=EIO",
                                      "GUASTO_FILE=" + QFileInfo(cartella_.path()).canonicalFilePath() + "$"});
  QVERIFY2(m.contains("non ha confermato che sia sul disco") && m.contains("errore di lettura"), qPrintable(m));
  QVERIFY2(!m.contains("com'era") || m.contains("potrebbe riportarlo"), qPrintable(m));
  // The child writes the message's title only when it has one.
  QCOMPARE(QFile::exists(dir().filePath("titolo.txt")), !titolo.isEmpty());
  if (!titolo.isEmpty()) QCOMPARE(QString::fromUtf8(leggi_file(dir().filePath("titolo.txt"))), titolo);
  if (scenario.endsWith("intestazione")) {
    QCOMPARE(leggi_file(dir().filePath("rel.html")), intestazione_di_prova());
    QCOMPARE(m.contains("I risultati precedenti sono stati conservati in rel.html.bak."), con_risultati);
    QCOMPARE(QFile::exists(dir().filePath("rel.html.bak")), con_risultati);
  } else {
    QVERIFY2(m.contains("Il diagramma «") && m.contains("Il file di stampa non è stato aggiornato"), qPrintable(m));
    QCOMPARE(leggi_file(dir().filePath("rel.html")), prima);
  }
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::limiteDiDimensione_accodamentoMonco_reportComePrima() {
#ifndef Q_OS_UNIX
  QSKIP("a file-size limit per process is a POSIX resource limit");
#else
  const QByteArray h = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), h));
  const QString m = figlio("risultati", {"BOUSSINESQ_LIMITE_FILE=" + QString::number(h.size() + 4096)});
  QVERIFY2(m.contains("file troppo grande"), qPrintable(m));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), h);
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::fileSpeciale_rifiutatoSubito_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("scenario");
  QTest::newRow("report FIFO") << "rel.html"
                               << "risultati";
  QTest::newRow("report FIFO, intestazione") << "rel.html"
                                             << "intestazione";
  QTest::newRow("diagramma FIFO") << "intelaiata.jpg"
                                  << "calcolo";
}

void TestGuasti::fileSpeciale_rifiutatoSubito() {
#ifndef Q_OS_UNIX
  QSKIP("Windows folders hold no FIFOs");
#else
  QFETCH(QString, nome);
  QFETCH(QString, scenario);
  QVERIFY(mkfifo(QFile::encodeName(dir().filePath(nome)).constData(), 0644) == 0);
  QElapsedTimer t;
  t.start();
  const QString m = figlio(scenario);
  QVERIFY2(m.contains("file speciale"), qPrintable(m));
  QVERIFY(t.elapsed() < 30000);
  QVERIFY(!QFileInfo(dir().filePath(nome)).isFile());  // still the FIFO
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::cartellaAlPostoDelBlocco_dettoCosaCe_data() {
  QTest::addColumn<QString>("scenario");
  QTest::newRow("intestazione") << "intestazione";
  QTest::newRow("risultati") << "risultati";
}

// A folder where the lock file goes: retrying would never help, so the
// message says what is there, at once, and the report is left as it was.
void TestGuasti::cartellaAlPostoDelBlocco_dettoCosaCe() {
  QFETCH(QString, scenario);
  const QByteArray prima = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  QVERIFY(dir().mkdir("rel.html.lock"));
  QElapsedTimer t;
  t.start();
  const QString m = figlio(scenario);
  QVERIFY(dir().rmdir("rel.html.lock"));
  QVERIFY2(m.contains("al posto del file «rel.html.lock»") && m.contains("c'è una cartella"), qPrintable(m));
  QVERIFY2(!m.contains("riprovare tra poco"), qPrintable(m));
  QVERIFY(t.elapsed() < 4000);  // not the turn's five seconds of waiting
  QCOMPARE(leggi_file(dir().filePath("rel.html")), prima);
}

// A program reading the report (a browser, an editor) shares it for writing
// but not for deleting, as Qt and most programs open files on Windows: a
// results section is added all the same; the header, which replaces the
// file, is refused as in use and leaves it as it was.
void TestGuasti::fileApertoDaUnAltroProgramma_sezioneAggiuntaIntestazioneNo() {
#ifndef Q_OS_WIN
  QSKIP("only Windows keeps a file that another program holds open from being replaced");
#else
  const QByteArray prima = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  QFile tenuto(dir().filePath("rel.html"));
  QVERIFY(tenuto.open(QIODevice::ReadOnly));  // Qt opens without FILE_SHARE_DELETE
  const QString aggiunta = figlio("risultati");
  QVERIFY2(aggiunta.isEmpty(), qPrintable(aggiunta));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), prima + sezione_di_prova());
  const QString m = figlio("intestazione");
  tenuto.close();
  QVERIFY2(m.contains("in uso") || m.contains("permesso negato"), qPrintable(m));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), prima + sezione_di_prova());
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::fileTenutoSenzaCondivisione_inUsoInItaliano_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("scenario");
  QTest::newRow("report") << "rel.html"
                          << "risultati";
  QTest::newRow("diagramma") << "intelaiata.jpg"
                             << "calcolo";
}

// A program that opens a file sharing nothing (as some viewers and editors
// do): the message says, in the program's own words, that the file is in use.
void TestGuasti::fileTenutoSenzaCondivisione_inUsoInItaliano() {
#ifndef Q_OS_WIN
  QSKIP("only Windows lets a program keep others from reading a file it holds");
#else
  QFETCH(QString, nome);
  QFETCH(QString, scenario);
  const QByteArray report = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), report));
  QVERIFY(scrivi(dir().filePath("intelaiata.jpg"), "vecchia"));
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(dir().filePath(nome)).utf16()),
                         GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  QVERIFY(h != INVALID_HANDLE_VALUE);
  const QString m = figlio(scenario);
  CloseHandle(h);
  QVERIFY2(m.contains("in uso da un altro programma"), qPrintable(m));
  QVERIFY2(!m.contains("violation") && !m.contains(".."), qPrintable(m));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), report);
  QCOMPARE(leggi_file(dir().filePath("intelaiata.jpg")), QByteArray("vecchia"));
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

// Copies of the program on one report take turns: every section of every copy
// is there, once. With the lock's moments slowed down, a copy that gave the lock
// back before removing its file, or that kept a lock taken on a file already
// removed, would let two copies rewrite the report at once, and lose sections.
void TestGuasti::piuProcessi_nessunaSezionePersa_data() {
  QTest::addColumn<int>("processi");
  QTest::addColumn<QStringList>("ambiente");
  QTest::newRow("due") << 2 << QStringList();
#ifdef GUASTO_LIBRERIA
  // Each write slowed down too, so that a turn lasts through those moments.
  // Between giving the lock back and removing its file, another copy would take it.
  QTest::newRow("tre, file del blocco rimosso tardi")
      << 3 << QStringList{"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_RITARDO_UNLINK_MS=15", "GUASTO_RITARDO_MS=10"};
  // Between opening the file and taking the lock, the copy that held it removes the file.
  QTest::newRow("tre, blocco preso tardi")
      << 3 << QStringList{"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_RITARDO_FLOCK_MS=15", "GUASTO_RITARDO_MS=10"};
#endif
}

void TestGuasti::piuProcessi_nessunaSezionePersa() {
  QFETCH(int, processi);
  QFETCH(QStringList, ambiente);
  const QByteArray h = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), h));
  constexpr int kVolte = 15;
  std::vector<std::unique_ptr<QProcess>> figli;
  for (int i = 0; i < processi; ++i) {
    figli.push_back(std::make_unique<QProcess>());
    avvia(*figli.back(), "raffica",
          ambiente + QStringList{"BOUSSINESQ_VOLTE=" + QString::number(kVolte),
                                 QString("BOUSSINESQ_ESITO=esito%1.txt").arg(i)});
  }
  QString esiti;
  for (int i = 0; i < processi; ++i) {
    QVERIFY(figli[i]->waitForFinished(120000));
    QCOMPARE(figli[i]->exitCode(), 0);
    esiti += QString::fromUtf8(leggi_file(dir().filePath(QString("esito%1.txt").arg(i)))) + " / ";
  }
  const QByteArray r = leggi_file(dir().filePath("rel.html"));
  QByteArray atteso = h;
  for (int i = 0; i < processi * kVolte; ++i) atteso += sezione_di_prova();
  // A child that was refused says why in its esito file.
  QVERIFY2(r == atteso, qPrintable(QString("%1 byte invece di %2: %3").arg(r.size()).arg(atteso.size()).arg(esiti)));
  QCOMPARE(avanzi(dir()), QStringList());
}

void TestGuasti::uccisoDuranteUnaRaffica_reportASezioniIntere() {
  const QByteArray h = intestazione_di_prova();
  const QByteArray s = sezione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), h));
  const QString temporanea = dir().filePath("tmp");  // where the killed ones leave their viewer folders
  QVERIFY(dir().mkpath("tmp"));
  for (int colpo = 0; colpo < 12; ++colpo) {
    QProcess p;
    avvia(p, "raffica", {"BOUSSINESQ_VOLTE=100000", "TMPDIR=" + temporanea});
    QVERIFY(p.waitForStarted());
    QTest::qWait(150 + QRandomGenerator::global()->bounded(250));
    p.kill();  // SIGKILL, or TerminateProcess on Windows: no chance to clean up
    QVERIFY(p.waitForFinished());
    // What the next start-up does first.
    QCOMPARE(output::ripristina_report_interrotti(dir()).avviso, QString());
    const QByteArray r = leggi_file(dir().filePath("rel.html"));
    QVERIFY(r.startsWith(h));
    QCOMPARE((r.size() - h.size()) % s.size(), 0);
    for (qsizetype i = h.size(); i < r.size(); i += s.size()) QVERIFY(r.mid(i, s.size()) == s);
    // A picture, if one was saved before the kill, is whole.
    if (QFile::exists(dir().filePath("intelaiata.jpg")))
      QCOMPARE(QImage::fromData(leggi_file(dir().filePath("intelaiata.jpg")), "JPG").size(), QSize(600, 600));
    // Keep the report small: a new header, as the user would start again.
    QVERIFY(scrivi(dir().filePath("rel.html"), h));
  }
#ifndef Q_OS_WIN  // under wine a Windows program gets wine's own TEMP, whatever is set here
  const QDir tmp(temporanea);
  QVERIFY(!tmp.entryList({"boussinesq-*"}, QDir::Dirs).isEmpty());
  // Ten minutes later, as a later start-up sees them.
  sistema::Visualizzatore::rimuovi_cartelle_orfane(tmp, std::chrono::seconds(0));
  QCOMPARE(tmp.entryList({"boussinesq-*"}, QDir::Dirs), QStringList());
#endif
}

void TestGuasti::uccisoNellAggiunta_ripristinatoASezioniIntere_data() {
  QTest::addColumn<QString>("op");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("poi");  // what finds the record: the next start-up, or the next run
  QTest::addColumn<int>("sezioni");  // in the report then, after the one already there
  for (const char* poi : {"avvio", "scrittura"}) {
    const int dopo = QString(poi) == "scrittura" ? 1 : 0;
    // Half the section on the disk: cut back.
    QTest::addRow("a metà sezione, poi %s", poi) << "write"
                                                 << "rel.html$" << poi << dopo;
    // All of it written, not yet synced: the record names it whole, and it stays.
    QTest::addRow("sezione scritta, poi %s", poi) << "fdatasync"
                                                  << "rel.html$" << poi << 1 + dopo;
    // Half the record written: nothing had been added yet.
    QTest::addRow("a metà registro, poi %s", poi) << "write"
                                                  << "rel.html.aggiunta" << poi << dopo;
  }
}

// Killed at the worst moments of an addition: the report is left with part of
// a section and the record of its length; whoever comes next brings it back
// to whole sections before anything else.
void TestGuasti::uccisoNellAggiunta_ripristinatoASezioniIntere() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, op);
  QFETCH(QString, file);
  QFETCH(QString, poi);
  QFETCH(int, sezioni);
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  int uscita = 0;
  QProcess p;
  avvia(p, "risultati",
        {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=" + op, "GUASTO_ERRNO=SIGKILL", "GUASTO_FILE=" + file});
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(p.exitStatus(), QProcess::CrashExit);
  QVERIFY(QFile::exists(dir().filePath("rel.html.aggiunta")));
  if (poi == "avvio") {
    QCOMPARE(output::ripristina_report_interrotti(dir()).avviso, QString());
  } else {
    QCOMPARE(figlio("risultati", {}, &uscita), QString());
  }
  QByteArray atteso = intestazione_di_prova();
  for (int i = 0; i <= sezioni; ++i) atteso += sezione_di_prova();
  QCOMPARE(leggi_file(dir().filePath("rel.html")).size(), atteso.size());
  QCOMPARE(leggi_file(dir().filePath("rel.html")), atteso);
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

// A whole addition whose record was left (killed before removing it): where
// the report cannot be read back to check it, nothing is cut and the record
// stays; once it can, the whole section is kept.
void TestGuasti::letturaFallitaNelRipristino_nienteTagliato_data() {
  QTest::addColumn<QString>("illeggibile");
  QTest::addColumn<QString>("motivo");
  QTest::newRow("il report") << "rel.html$"
                             << "non si riesce a controllare";
  QTest::newRow("il registro") << "rel.html.aggiunta"
                               << "non si riesce a leggere";
}

// A whole addition whose record was left (killed before it was synced):
// where the report or the record cannot be read back to check it, nothing is
// cut, the record stays, and neither the start-up nor a run goes on as if it
// had been dealt with; once they can be read, the whole section is kept.
void TestGuasti::letturaFallitaNelRipristino_nienteTagliato() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, illeggibile);
  QFETCH(QString, motivo);
  QVERIFY(scrivi(dir().filePath("rel.html"), intestazione_di_prova()));
  // Killed once the whole section is written, before it is synced: the record names it whole.
  QProcess p;
  avvia(p, "risultati",
        {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=fdatasync", "GUASTO_ERRNO=SIGKILL", "GUASTO_FILE=rel.html$"});
  QVERIFY(p.waitForFinished(60000));
  const QByteArray intero = intestazione_di_prova() + sezione_di_prova();
  QCOMPARE(leggi_file(dir().filePath("rel.html")), intero);
  const QByteArray registro = leggi_file(dir().filePath("rel.html.aggiunta"));
  QVERIFY(!registro.isEmpty());
  const QStringList guasto{"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=pread", "GUASTO_ERRNO=EIO",
                           "GUASTO_FILE=" + illeggibile};
  for (const char* chi : {"ripristino", "risultati"}) {
    const QString m = figlio(chi, guasto);
    QVERIFY2(
        m.contains(motivo) && m.contains("«" + QDir::toNativeSeparators(dir().filePath("rel.html.aggiunta")) + "»"),
        qPrintable(m));
    QCOMPARE(leggi_file(dir().filePath("rel.html")), intero);
    QCOMPARE(leggi_file(dir().filePath("rel.html.aggiunta")), registro);
  }
  QCOMPARE(figlio("ripristino"), QString());
  QCOMPARE(leggi_file(dir().filePath("rel.html")), intero);
  QVERIFY(!QFile::exists(dir().filePath("rel.html.aggiunta")));
#endif
}

void TestGuasti::registroNonRimovibile_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<int>("sezioni");  // added, as the next start-up leaves the report
  // The record names the whole section, which is there: the run is written, said not confirmed.
  QTest::newRow("una sezione") << "risultati" << 1;
  // A series' record gives the length before it alone: left, it would cut the series later; cut back now.
  QTest::newRow("una serie") << "serie" << 0;
}

// A record the system will not let go (immutable, a share gone read-only):
// the two kinds of record are dealt with each as what it says requires, and
// the message names the record.
void TestGuasti::registroNonRimovibile() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  QFETCH(int, sezioni);
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  const QString m = figlio(scenario, {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=unlink", "GUASTO_ERRNO=EIO",
                                      "GUASTO_FILE=rel.html.aggiunta"});
  QVERIFY2(!m.isEmpty(), "a record left reported as nothing");
  QVERIFY(QFile::exists(dir().filePath("rel.html.aggiunta")));
  if (sezioni > 0) {
    QVERIFY2(m.contains("è stato scritto, ma il sistema non ha confermato"), qPrintable(m));
    QCOMPARE(leggi_file(dir().filePath("rel.html")), prima + sezione_di_prova());
  } else {
    QVERIFY2(m.contains("La parte aggiunta sarà tolta"), qPrintable(m));
    QCOMPARE(leggi_file(dir().filePath("rel.html")), prima);
  }
  QCOMPARE(figlio("ripristino"), QString());
  QCOMPARE(leggi_file(dir().filePath("rel.html")), prima + sezione_di_prova().repeated(sezioni));
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::syncDellaCartellaDopoIlRegistro_nonConfermato_data() {
  QTest::addColumn<QString>("scenario");
  QTest::addColumn<QString>("motivo");
  // The folder's first sync is the record's own, before anything is added; the second follows its removal.
  QTest::newRow("serie") << "serie"
                         << "non ha confermato che sia sul disco";
  // The repair's only folder sync follows the record's removal.
  QTest::newRow("ripristino") << "ripristino"
                              << "non ha confermato che la sua rimozione sia sul disco";
}

// The record's removal is on the disk only once the folder is synced: where
// that sync fails, the user is told so, never that all is well.
void TestGuasti::syncDellaCartellaDopoIlRegistro_nonConfermato() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the fault library is loaded with LD_PRELOAD, which only Linux has");
#else
  QFETCH(QString, scenario);
  QFETCH(QString, motivo);
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), prima));
  QByteArray atteso = prima + sezione_di_prova().repeated(2);
  if (scenario == "ripristino") {
    QProcess p;  // half a section and its record
    avvia(p, "risultati",
          {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=write", "GUASTO_ERRNO=SIGKILL", "GUASTO_FILE=rel.html$"});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY(QFile::exists(dir().filePath("rel.html.aggiunta")));
    atteso = prima;
  }
  const QString m = figlio(scenario, {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_OP=fsync", "GUASTO_ERRNO=EIO",
                                      "GUASTO_VOLTA=" + QString(scenario == "serie" ? "2" : "1"),
                                      "GUASTO_FILE=" + QFileInfo(cartella_.path()).canonicalFilePath() + "$"});
  QVERIFY2(m.contains(motivo) && m.contains("errore di lettura"), qPrintable(m));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), atteso);
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

// A key held down on the button over a slow disk (every sync 10 ms, a
// network share): every click gives its section, in order, memory stays
// bounded, and no click holds the window longer than about one run's disk time.
void TestGuasti::clicPiuRapidiDelDisco_memoriaLimitataSezioniInOrdine() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the slow disk is the fault library's, loaded with LD_PRELOAD, which only Linux has");
#else
  const QByteArray h = intestazione_di_prova();
  QVERIFY(scrivi(dir().filePath("rel.html"), h));
  const int volte = 200;
  const QString m = figlio(
      "clic", {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_RITARDO_MS=10", "BOUSSINESQ_VOLTE=" + QString::number(volte),
               // AddressSanitizer holds freed memory back unless told otherwise.
               "ASAN_OPTIONS=quarantine_size_mb=0"});
  QVERIFY2(m.isEmpty(), qPrintable(m));
  QCOMPARE(leggi_file(dir().filePath("rel.html")), h + sezione_di_prova().repeated(volte + 1));
  const QList<QByteArray> misure = leggi_file(dir().filePath("misure.txt")).split(' ');
  QCOMPARE(misure.size(), 2);
  const qint64 mb = misure[0].toLongLong();
  const qint64 ms = misure[1].toLongLong();
  qInfo("memoria in più: %lld MB; clic più lungo: %lld ms", mb, ms);
  QVERIFY2(mb < 60, qPrintable(QString::number(mb)));
  // A click waits for the writer to start one run: 40 ms of syncs and the
  // report's rewrite here, several times that on a loaded machine; never the
  // whole burst (16 s).
  QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
#endif
}

// A thousand runs after the first hundred: the resident memory stays within a
// few megabytes and the threads stay as many as the first hundred left.
void TestGuasti::milleRun_memoriaEFiliPiatti() {
#ifndef Q_OS_LINUX
  QSKIP("/proc/self/status is Linux's");
#else
  if (qEnvironmentVariableIsSet("ASAN_OPTIONS") || qEnvironmentVariableIsSet("TSAN_OPTIONS"))
    QSKIP("a sanitizer's own memory grows with what it watches");
  QCOMPARE(figlio("resistenza"), QString());
  const QList<QByteArray> m = leggi_file(dir().filePath("misure.txt")).split(' ');
  QCOMPARE(m.size(), 3);
  const qint64 dopo_100 = m[0].toLongLong(), alla_fine = m[1].toLongLong(), fili = m[2].toLongLong();
  qInfo("RSS dopo 100 run: %lld kB, dopo 1100: %lld kB; fili al massimo: %lld", dopo_100, alla_fine, fili);
  QVERIFY2(alla_fine - dopo_100 < 6 * 1024, qPrintable(QString("%1 kB in più").arg(alla_fine - dopo_100)));
  // The UI thread, the writer, the starter, the reaper, and Qt's own few.
  QVERIFY2(fili <= 8, qPrintable(QString::number(fili)));
#endif
}

// The start-up's clean-up removes a temporary of the whole form, of one of
// the program's own files, once its writer is gone; nothing else: not a
// user's file that only looks like one (not even of the whole form, for a
// file the program does not write), not a link (nor what it points to), a
// folder, a FIFO or a file with a second name, not one a living writer holds
// however old, nor one under another program's shared lock, nor one made an
// instant ago (its writer may not have locked it yet).
void TestGuasti::temporaneiOrfani_soloINostriAbbandonati() {
  const auto invecchia = [](const QString& f) {
    QFile v(f);
    return v.open(QIODevice::ReadWrite) &&
           v.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime);
  };
  const QString t = sistema::kMarcaTemporaneo;
  const QString abbandonato = dir().filePath("intelaiata.jpg" + t + "abc12~");
  const QString abbandonato_report = dir().filePath("rel.html" + t + "rep12~");  // not "ABC12~" where names ignore case
  const QString abbandonato_copia = dir().filePath("rel.html.bak" + t + "abc12~");
  const QString dell_utente = dir().filePath("relazione.boussinesq-giugno");
  const QString dell_utente_intero = dir().filePath("relazione" + t + "abcde~");
  const QString tabella = dir().filePath("tensioni.csv" + t + "abcde~");
  const QString vecchia_forma = dir().filePath("rel.html" + t + "abc123");
  const QString maiuscole = dir().filePath("rel.html" + t + "ABC12~");
  const QString appena_fatto = dir().filePath("rel.html" + t + "nuovo~");
  const QStringList vecchi{abbandonato, abbandonato_report, abbandonato_copia, dell_utente, dell_utente_intero,
                           tabella,     vecchia_forma,      maiuscole};
  for (const QString& f : vecchi) QVERIFY(scrivi(f, "x") && invecchia(f));
  QTemporaryDir fuori;
  const QString bersaglio = QDir(fuori.path()).filePath("dati.txt");
  QVERIFY(scrivi(bersaglio, "dati"));
  QVERIFY(invecchia(bersaglio));
  // (Windows' QFile::link makes a shortcut, a plain file of its own: a link only elsewhere.)
  const QString collegamento = dir().filePath("rel.html" + t + "lnk00~");
  const QString fifo = dir().filePath("rel.html" + t + "fifo0~");
  const QString secondo_nome = dir().filePath("rel.html" + t + "due00~");
  const QString condiviso = dir().filePath("rel.html" + t + "shr00~");
  QStringList restano{dell_utente, dell_utente_intero, tabella, vecchia_forma, maiuscole, appena_fatto, bersaglio};
#ifndef Q_OS_WIN
  QVERIFY(QFile::link(bersaglio, collegamento));
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  QCOMPARE(::link(QFile::encodeName(bersaglio).constData(), QFile::encodeName(secondo_nome).constData()), 0);
  // Another program's shared lock (flock -s), on a descriptor of its own.
  QVERIFY(scrivi(condiviso, "x") && invecchia(condiviso));
  const int altrui = ::open(QFile::encodeName(condiviso).constData(), O_RDONLY);
  QVERIFY(altrui >= 0 && ::flock(altrui, LOCK_SH | LOCK_NB) == 0);
  restano << fifo << secondo_nome << condiviso;
#else
  // Another program holding it open, sharing all it can: on Windows that keeps it.
  QVERIFY(scrivi(condiviso, "x") && invecchia(condiviso));
  QFile altrui(condiviso);
  QVERIFY(altrui.open(QIODevice::ReadOnly));
  restano << condiviso;
#endif
  const QString cartella = dir().filePath("rel.html" + t + "dir00~");
  QVERIFY(dir().mkdir(QFileInfo(cartella).fileName()));
  // One being written now, by this process: held, as a writer holds it.
  const QString vivo = dir().filePath("rel.html" + t + "viv00~");
  sistema::Risultato<std::unique_ptr<sistema::FileNuovo>> creato = sistema::FileNuovo::crea(vivo);
  QVERIFY2(creato.ok(), qPrintable(creato.motivo()));
  std::unique_ptr<sistema::FileNuovo> scrittore = std::move(creato).valore();
  // Windows lets nobody touch a file its writer holds sharing nothing: there it just gets old enough.
  if (!invecchia(vivo)) QTest::qWait(2500);
  restano << vivo << cartella;
  QVERIFY(scrivi(appena_fatto, "x"));  // after any wait above: an instant old
  sistema::rimuovi_temporanei_orfani(dir(), output::file_del_programma);
  for (const QString& f : {abbandonato, abbandonato_report, abbandonato_copia})
    QVERIFY2(!QFile::exists(f), qPrintable(f));
  for (const QString& f : restano) QVERIFY2(QFileInfo::exists(f), qPrintable(f));
  QCOMPARE(leggi_file(bersaglio), QByteArray("dati"));
#ifndef Q_OS_WIN
  QVERIFY(QFileInfo(collegamento).isSymLink());
  ::close(altrui);
#else
  altrui.close();
#endif
  // Its writer gone, the next start-up removes it; and so the one no longer locked.
  scrittore.reset();
  sistema::rimuovi_temporanei_orfani(dir(), output::file_del_programma);
  QVERIFY(!QFile::exists(vivo));
  QVERIFY(!QFile::exists(condiviso));
  QVERIFY(QFileInfo::exists(appena_fatto));
}

// A sync held for seconds (a USB stick flushing, a share gone away) while a
// second copy of the program starts: the first one's temporary is held, so
// the start-up leaves it, and the first run ends with its header written.
void TestGuasti::syncLento_avvioNelMezzo_temporaneoIntatto() {
#ifndef GUASTO_LIBRERIA
  QSKIP("the slow sync is the fault library's, loaded with LD_PRELOAD, which only Linux has");
#else
  QVERIFY(scrivi(dir().filePath("rel.html"), "vecchio"));
  QProcess p;
  avvia(p, "intestazione", {"LD_PRELOAD=" GUASTO_LIBRERIA, "GUASTO_RITARDO_MS=3000"});
  QVERIFY(p.waitForStarted());
  QString temporaneo;
  QElapsedTimer t;
  t.start();
  while (temporaneo.isEmpty() && t.elapsed() < 10000) {
    for (const QString& n : dir().entryList(QDir::Files | QDir::Hidden))
      if (sistema::e_un_temporaneo(n)) temporaneo = dir().filePath(n);
    QTest::qWait(20);
  }
  QVERIFY(!temporaneo.isEmpty());
  QFile vecchio(temporaneo);  // as old as the 75 s sync, and more
  QVERIFY(vecchio.open(QIODevice::ReadOnly));
  QVERIFY(vecchio.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  vecchio.close();
  sistema::rimuovi_temporanei_orfani(dir(), output::file_del_programma);
  QVERIFY(QFile::exists(temporaneo));
  QVERIFY(p.waitForFinished(60000));
  QCOMPARE(QString::fromUtf8(leggi_file(dir().filePath("esito.txt"))), QString());
  QCOMPARE(leggi_file(dir().filePath("rel.html")), intestazione_di_prova());
  QCOMPARE(avanzi(dir()), QStringList());
#endif
}

void TestGuasti::cartellaNonUtf8_fileNellaCartellaGiusta() {
#ifndef Q_OS_UNIX
  QSKIP("Windows folder names are UTF-16: every one of them decodes");
#else
  const QByteArray base = QFile::encodeName(cartella_.path());
  const QByteArray latino = base + "/caf\xe9";
  const QByteArray sostituto = base + "/caf\xef\xbf\xbd";  // what decoding would make of it
  QVERIFY(::mkdir(latino.constData(), 0755) == 0);
  QVERIFY(::mkdir(sostituto.constData(), 0755) == 0);
  const QString prima = QDir::currentPath();
  QVERIFY(::chdir(latino.constData()) == 0);
  const sistema::Cartella c = sistema::Cartella::corrente();
  const sistema::Esito e = output::stampa_intestazione(kDatiDiProva, c);
  QVERIFY(QDir::setCurrent(prima));
  QVERIFY2(e.ok(), qPrintable(e.errore));
  struct stat st {};
  QVERIFY(::stat((latino + "/rel.html").constData(), &st) == 0);
  QCOMPARE(qint64(st.st_size), qint64(intestazione_di_prova().size()));
  QVERIFY(::stat((sostituto + "/rel.html").constData(), &st) != 0);
  // Qt cannot name the folder to remove it.
  QVERIFY(::unlink((latino + "/rel.html").constData()) == 0);
  QVERIFY(::rmdir(latino.constData()) == 0);
#endif
}

// With BOUSSINESQ_SCENARIO set, a child of the tests above: it runs that scenario only.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString scenario = qEnvironmentVariable("BOUSSINESQ_SCENARIO");
  if (!scenario.isEmpty()) return esegui_scenario(scenario);
  TestGuasti t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}
#include "test_guasti.moc"
