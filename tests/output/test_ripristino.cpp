// SPDX-License-Identifier: GPL-3.0-or-later
// What the start-up, and every write of a report, does with what lies under
// the name of an addition's record: a record of this very report, left by a
// kill, brings it back to whole sections; anything else (a stale record, one
// of another file, a user's file, a FIFO, a link, a folder, something large)
// is left as it is with the report, and the user is told which files and
// what to do. Names that are not a record's exact form are not looked at.
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/griglia_tensioni.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "sistema/aggiunta_file.h"
#include "tests/comune/report_di_prova.h"
#include "tests/comune/supporto.h"
#include "tests/fixture/parametri.h"

namespace {}  // namespace

class TestRipristino : public QObject {
  Q_OBJECT

  QTemporaryDir cartella_;
  QDir dir() const { return QDir(cartella_.path()); }
  QString in(const QString& n) const { return dir().filePath(n); }

 private slots:
  void init() {
    QDir(cartella_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(cartella_.path()));
  }
  void registroDelReport_riportatoASezioniIntere_data();
  void registroDelReport_riportatoASezioniIntere();
  void nonNostro_lasciatoEDetto_data();
  void nonNostro_lasciatoEDetto();
  void nomiDiAltraForma_nonGuardati();
  void registroInSolaLettura_riportatoEDettoConIlSuoNome();
};

void TestRipristino::registroDelReport_riportatoASezioniIntere_data() {
  QTest::addColumn<QByteArray>("su_disco");  // what of the section was on the disk
  QTest::addColumn<bool>("tenuta");          // the whole section stays
  QTest::newRow("nulla ancora") << QByteArray() << false;
  QTest::newRow("metà sezione") << sezione_di_prova().left(sezione_di_prova().size() / 2) << false;
  QTest::newRow("sezione intera") << sezione_di_prova() << true;
  // The length of the whole section, but not its bytes (a power cut left a hole of zeros).
  QByteArray buco = sezione_di_prova();
  buco.replace(100, 4096, QByteArray(4096, '\0'));
  QTest::newRow("lunga quanto la sezione, con un buco") << buco << false;
  QTest::newRow("sezione e poi altro") << sezione_di_prova() + "altro" << true;
}

void TestRipristino::registroDelReport_riportatoASezioniIntere() {
  QFETCH(QByteArray, su_disco);
  QFETCH(bool, tenuta);
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova().repeated(3);
  QVERIFY(scrivi(in("rel.html"), prima));
  const QByteArray registro = registro_di(dir(), "rel.html", sezione_di_prova());
  QVERIFY2(registro.startsWith("boussinesq aggiunta 2\n"), registro.constData());
  // As a kill leaves them: the record, and the report (the same file) with part of the section.
  QFile r(in("rel.html"));
  QVERIFY(r.open(QIODevice::Append) && r.write(su_disco) == su_disco.size());
  r.close();
  QVERIFY(scrivi(in("rel.html.aggiunta"), registro));
  const sistema::Esito e = output::ripristina_report_interrotti(dir());
  QVERIFY2(e.avviso.isEmpty(), qPrintable(e.avviso));
  QCOMPARE(leggi_file(in("rel.html")), tenuta ? prima + su_disco : prima);
  QVERIFY(!QFile::exists(in("rel.html.aggiunta")));
}

void TestRipristino::nonNostro_lasciatoEDetto_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("detto");  // what the message says is there
  QTest::newRow("registro di una copia vecchia del report") << "copia"
                                                            << "un altro file con lo stesso nome";
  QTest::newRow("registro di un altro report") << "altro"
                                               << "non a questo file";
  QTest::newRow("registro della forma di prima") << "forma1"
                                                 << "non è un registro di questo programma";
  QTest::newRow("registro accanto a un file non report") << "note"
                                                         << "non comincia alla fine di una sezione";
  QTest::newRow("report accorciato dopo") << "corto"
                                          << "più corto";
  QTest::newRow("report cambiato prima dell'aggiunta") << "cambiato"
                                                       << "è cambiato prima del punto";
  QTest::newRow("appunti dell'utente") << "appunti"
                                       << "non è un registro di questo programma";
  QTest::newRow("cartella") << "cartella"
                            << "è una cartella";
  QTest::newRow("file grande") << "grande"
                               << "più lungo di 4096 byte";
#ifdef Q_OS_UNIX
  QTest::newRow("FIFO") << "fifo"
                        << "file speciale";
  QTest::newRow("collegamento a /dev/zero") << "zero"
                                            << "è un collegamento";
  QTest::newRow("collegamento che non porta a nulla") << "pendente"
                                                      << "è un collegamento";
  QTest::newRow("registro con un secondo nome") << "fisico"
                                                << "più di un nome";
#endif
}

// The cases: nothing is cut, nothing removed, one message names both
// files; the next write of that report is refused with the same words.
void TestRipristino::nonNostro_lasciatoEDetto() {
  QFETCH(QString, caso);
  QFETCH(QString, detto);
  QString report = "rel.html";
  const QByteArray tre = intestazione_di_prova() + sezione_di_prova().repeated(3);
  QByteArray contenuto = tre;
  QVERIFY(scrivi(in(report), contenuto));
  const QString registro = in(report + ".aggiunta");
  if (caso == "copia") {
    const QByteArray r = registro_di(dir(), report, sezione_di_prova());
    // The report put back from a copy while the record waited: another file (the old one kept aside, so
    // that the system cannot give its number to the new one), with part of a section after the same bytes.
    QVERIFY(QFile::rename(in(report), in("vecchio.html")) &&
            scrivi(in(report), contenuto += sezione_di_prova().left(100)));
    QVERIFY(scrivi(registro, r));
  } else if (caso == "altro") {
    QVERIFY(scrivi(in("altro.html"), tre));
    const QByteArray r = registro_di(dir(), "altro.html", sezione_di_prova());
    QVERIFY(scrivi(registro, r));
  } else if (caso == "forma1") {
    QVERIFY(scrivi(registro, "boussinesq aggiunta 1\nprima " + QByteArray::number(tre.size() / 2) + "\n"));
  } else if (caso == "note") {
    // A user's notes named as a report would be, added to by a run and then written on.
    report = "note.html";
    const QByteArray note = "Appunti del sopralluogo.\n";
    QVERIFY(scrivi(in(report), note));
    const QByteArray r = registro_di(dir(), report, sezione_di_prova());
    QVERIFY(scrivi(in(report), contenuto = note + QByteArray(1500, 'n')));
    QVERIFY(scrivi(in(report + ".aggiunta"), r));
  } else if (caso == "corto" || caso == "cambiato") {
    const QByteArray r = registro_di(dir(), report, sezione_di_prova());
    contenuto = caso == "corto"
                    ? intestazione_di_prova() + sezione_di_prova()
                    : intestazione_di_prova() + sezione_di_prova().repeated(2) + sezione_di_prova().toLower();
    QFile f(in(report));  // the same file, written over
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size());
    f.close();
    QVERIFY(scrivi(registro, r));
  } else if (caso == "appunti") {
    QVERIFY(scrivi(registro, "appunti per la relazione\n"));
  } else if (caso == "cartella") {
    QVERIFY(dir().mkdir("rel.html.aggiunta"));
  } else if (caso == "grande") {
    QFile g(registro);  // 300 MB with no data on the disk
    QVERIFY(g.open(QIODevice::WriteOnly) && g.resize(qint64{300} << 20));
  }
#ifdef Q_OS_UNIX
  else if (caso == "fifo") {
    QCOMPARE(::mkfifo(QFile::encodeName(registro).constData(), 0644), 0);
  } else if (caso == "zero") {
    QVERIFY(QFile::link("/dev/zero", registro));
  } else if (caso == "pendente") {
    QVERIFY(QFile::link(in("non-c-e"), registro));
  } else if (caso == "fisico") {
    const QByteArray r = registro_di(dir(), report, sezione_di_prova());
    QVERIFY(scrivi(in("copia-del-registro"), r));
    QCOMPARE(::link(QFile::encodeName(in("copia-del-registro")).constData(), QFile::encodeName(registro).constData()),
             0);
    QFile f(in(report));
    QVERIFY(f.open(QIODevice::Append) && f.write(sezione_di_prova().left(100)) == 100);
    contenuto += sezione_di_prova().left(100);
  }
#endif
  const QString nome_registro = report + ".aggiunta";
  const QFileInfo prima(in(nome_registro));
  const QByteArray registro_prima =
      prima.isFile() && prima.size() < 4096 ? leggi_file(in(nome_registro)) : QByteArray();

  QElapsedTimer t;
  t.start();
  const sistema::Esito e = output::ripristina_report_interrotti(dir());
  QVERIFY2(t.elapsed() < 5000, "a FIFO waited on, or a large file read");
  QVERIFY2(e.avviso.contains(detto), qPrintable(e.avviso));
  const auto mostrato = [this](const QString& n) { return QDir::toNativeSeparators(dir().filePath(n)); };
  QVERIFY2(e.avviso.contains(mostrato(report)) && e.avviso.contains(mostrato(nome_registro)), qPrintable(e.avviso));
  QVERIFY2(e.avviso.contains("spostare altrove o eliminare"), qPrintable(e.avviso));
  QCOMPARE(leggi_file(in(report)), contenuto);
  const QFileInfo dopo(in(nome_registro));
  QVERIFY(dopo.exists() || dopo.isSymLink());
  QCOMPARE(dopo.isSymLink(), prima.isSymLink());
  QCOMPARE(dopo.isDir(), prima.isDir());
  if (!registro_prima.isEmpty()) QCOMPARE(leggi_file(in(nome_registro)), registro_prima);

  // A write of that report is stopped by it, in the same words, and leaves it all as it was.
  output::DatiGenerali dati = kDatiDiProva;
  dati.nome = QFileInfo(report).completeBaseName();
  const sistema::Esito scritto = output::stampa_risultati(calc::calcola_tensioni(kUnoUnoUno).grid, dati, dir());
  QVERIFY2(scritto.errore.contains(detto) && scritto.errore.contains(mostrato(nome_registro)),
           qPrintable(scritto.errore));
  QCOMPARE(leggi_file(in(report)), contenuto);
}

// Files whose names only end like a record's, a FIFO among them: not opened,
// not removed, not told; the report beside them is written as usual.
void TestRipristino::nomiDiAltraForma_nonGuardati() {
  QVERIFY(scrivi(in("Relazione.aggiunta"), "appunti\n"));
  QVERIFY(scrivi(in("rel.aggiunta"), "boussinesq aggiunta 2\n"));
  QVERIFY(scrivi(in("rel.html.aggiunta.vecchio"), "x"));
#ifdef Q_OS_UNIX
  QCOMPARE(::mkfifo(QFile::encodeName(in("x.aggiunta")).constData(), 0644), 0);
#endif
  QVERIFY(scrivi(in("rel.html"), intestazione_di_prova()));
  const sistema::Esito e = output::ripristina_report_interrotti(dir());
  QVERIFY2(e.avviso.isEmpty(), qPrintable(e.avviso));
  const sistema::Esito scritto = output::stampa_risultati(calc::calcola_tensioni(kUnoUnoUno).grid, kDatiDiProva, dir());
  QVERIFY2(scritto.ok(), qPrintable(scritto.errore));
  QCOMPARE(leggi_file(in("rel.html")), intestazione_di_prova() + sezione_di_prova());
  QCOMPARE(leggi_file(in("Relazione.aggiunta")), QByteArray("appunti\n"));
  QVERIFY(QFile::exists(in("rel.aggiunta")) && QFile::exists(in("rel.html.aggiunta.vecchio")));
#ifdef Q_OS_UNIX
  QVERIFY(QFileInfo(in("x.aggiunta")).exists());
#endif
}

// A record of this report that the system will not remove (read-only on
// Windows): the report is brought back to whole sections all the same, and
// the message names the record, also for every write it then stops.
void TestRipristino::registroInSolaLettura_riportatoEDettoConIlSuoNome() {
#ifndef Q_OS_WIN
  QSKIP("elsewhere a read-only file is removed all the same; test_guasti fails the removal itself");
#else
  const QByteArray prima = intestazione_di_prova() + sezione_di_prova();
  QVERIFY(scrivi(in("rel.html"), prima));
  const QByteArray registro = registro_di(dir(), "rel.html", sezione_di_prova());
  QFile r(in("rel.html"));
  QVERIFY(r.open(QIODevice::Append) && r.write(sezione_di_prova().left(100)) == 100);
  r.close();
  QVERIFY(scrivi(in("rel.html.aggiunta"), registro));
  QVERIFY(QFile::setPermissions(in("rel.html.aggiunta"), QFile::ReadOwner));
  const sistema::Esito e = output::ripristina_report_interrotti(dir());
  const QString mostrato = QDir::toNativeSeparators(in("rel.html.aggiunta"));
  QVERIFY2(e.avviso.contains("non si riesce a togliere") && e.avviso.contains(mostrato), qPrintable(e.avviso));
  QCOMPARE(leggi_file(in("rel.html")), prima);
  const sistema::Esito scritto = output::stampa_risultati(calc::calcola_tensioni(kUnoUnoUno).grid, kDatiDiProva, dir());
  QVERIFY2(scritto.errore.contains(mostrato), qPrintable(scritto.errore));
  QCOMPARE(leggi_file(in("rel.html")), prima);
  QVERIFY(QFile::setPermissions(in("rel.html.aggiunta"), QFile::ReadOwner | QFile::WriteOwner));
  QVERIFY(output::stampa_risultati(calc::calcola_tensioni(kUnoUnoUno).grid, kDatiDiProva, dir()).ok());
  QCOMPARE(leggi_file(in("rel.html")), prima + sezione_di_prova());
#endif
}

QTEST_GUILESS_MAIN(TestRipristino)
#include "test_ripristino.moc"
