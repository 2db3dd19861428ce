// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/finestra_principale.h"
#include "forms/messaggi.h"
#include "forms/stato.h"
#include "tests/comune/supporto.h"
#include "tests/comune/voci_menu.h"

// Triggers entries of the main window's menus and checks what is handed to the desktop: the exact
// file for a document, the exact encoded address for a site, or a message box when a document is
// missing or nothing opens it. Each test builds its own state and window; all but one connect
// `ricevitore_` to the state's `consegna` before triggering, then wait on it, because requests do
// not arrive at once.
class TestCollegamenti : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_{"file", "https", "http"};

  // Null when the window has no message box below it, so the tests use it to check both that a
  // warning came and that none did.
  static QMessageBox* messaggio(QWidget* w) { return w->findChild<QMessageBox*>(); }

 private slots:

  void apreIlDocumento_data();
  void apreIlDocumento();
  // Qt Test takes a test's rows from the slot with the same name plus "_data"; forwarding runs
  // both tests on the same documents.
  void documentoMancante_avvisa_data() { apreIlDocumento_data(); }
  void documentoMancante_avvisa();
  void documento_dueVolte_chiedeDueVolte();
  void documento_senzaApplicazione_avvisa();
  void sitoIndirizzoIntatto_data();
  void sitoIndirizzoIntatto();
};

// `cascata` is the menu's index in the menu bar, `voce` the entry's text, `file` the name looked
// for on disk. Neither text can be worked out from the other ("Decreto 17.01.2018  NORME SISMICHE"
// opens "Nct_2018.PDF"), and doubled spaces and letter case count.
void TestCollegamenti::apreIlDocumento_data() {
  QTest::addColumn<int>("cascata");
  QTest::addColumn<QString>("voce");
  QTest::addColumn<QString>("file");
  QTest::newRow("Legge 2016") << 3 << "Legge 10 Agosto 2016"
                              << "Legge 10 Agosto 2016.pdf";
  QTest::newRow("LR 2004") << 3 << "L.R. 28 Dicembre 2004 n. 17"
                           << "LR2004_17.pdf";
  QTest::newRow("DPR 380") << 3 << "DPR 380/2001 art. 64-93-947"
                           << "D.P.R.   380-2001 ART. 65-93-94.docx";
  QTest::newRow("NTC 2018") << 4 << "Decreto 17.01.2018  NORME SISMICHE"
                            << "Nct_2018.PDF";
  QTest::newRow("DM 1996") << 4 << "D.M. 16.01.1996 Norme Tecniche"
                           << "DM_ 16_01_1996_Norme tecniche.pdf";
  QTest::newRow("L 64/1974") << 4 << "Legge 2 Febbraio 1974 n. 64"
                             << "LEGGE_ 2_Febbraio_1974_n_64.PDF";
  QTest::newRow("L 1086/1971") << 4 << "LEGGE 5.Novembre.1971 n. 1086"
                               << "LEGGE 5_Nov_1971_n_1086.PDF";
  QTest::newRow("DM 1987") << 4 << "D.M.LL.PP. del 20_11_1987 MURATURE"
                           << "D.M.LL.PP. del 20_11_1987 MURATURE.PDF";
}

void TestCollegamenti::apreIlDocumento() {
  QFETCH(int, cascata);
  QFETCH(QString, voce);
  QFETCH(QString, file);
  QTemporaryDir cartella;
  QVERIFY(crea_file(cartella.filePath(file)));
  forms::Stato stato{QDir(cartella.path())};
  ricevitore_.collega(stato.consegna);
  app::FinestraPrincipale w(stato);
  ATTIVA_VOCE(w.menuBar(), cascata, voce);
  QVERIFY(ricevitore_.attendi(1));
  // `attendi` is asked for one request; the count then shows that no second one has come with it.
  QCOMPARE(ricevitore_.aperti().size(), 1);
  QCOMPARE(ricevitore_.aperti()[0].toLocalFile(), QFileInfo(cartella.filePath(file)).absoluteFilePath());
  QVERIFY(!messaggio(&w));
}

void TestCollegamenti::documentoMancante_avvisa() {
  QFETCH(int, cascata);
  QFETCH(QString, voce);
  QFETCH(QString, file);
  QTemporaryDir cartella;
  // Each name in the table has a capital letter, so the file made here always differs from it in
  // case alone: "nct_2018.pdf" for "Nct_2018.PDF".
  QVERIFY(crea_file(cartella.filePath(file.toLower())));
  forms::Stato stato{QDir(cartella.path())};
  ricevitore_.collega(stato.consegna);
  app::FinestraPrincipale w(stato);
  ATTIVA_VOCE(w.menuBar(), cascata, voce);
#ifdef Q_OS_WIN
  // Windows file names ignore case: the file is the document, and Windows opens it.
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  QCOMPARE(ricevitore_.aperti()[0].toLocalFile().toLower(), cartella.filePath(file).toLower());
  QVERIFY(!messaggio(&w));
  return;
#endif
  // Elsewhere a name differing only in case is not the document.
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
  QMessageBox* m = messaggio(&w);
  QVERIFY(m);
  const QString testo = forms::testo_del_messaggio(m);
  // The warning must quote the name as the program expects it, not the lower-case one found in the
  // folder, and say which folder was searched.
  QVERIFY2(testo.contains("«" + file + "»"), qPrintable(testo));
  QVERIFY(testo.contains(QDir::toNativeSeparators(QDir(cartella.path()).absolutePath())));
}

void TestCollegamenti::documento_dueVolte_chiedeDueVolte() {
  QTemporaryDir cartella;
  QVERIFY(crea_file(cartella.filePath("Nct_2018.PDF")));
  forms::Stato stato{QDir(cartella.path())};
  ricevitore_.collega(stato.consegna);
  app::FinestraPrincipale w(stato);
  TROVA_VOCE(a, w.menuBar(), 4, "Decreto 17.01.2018  NORME SISMICHE");
  // Triggered twice with no wait between, so the second request is made without waiting for the
  // first to be received; neither may be dropped or merged.
  a->trigger();
  a->trigger();
  QVERIFY(ricevitore_.attendi(2));
  QCOMPARE(ricevitore_.aperti().size(), 2);
}

void TestCollegamenti::documento_senzaApplicazione_avvisa() {
  // No stand-in: the offscreen desktop opens nothing.
  QTemporaryDir cartella;
  // The document is there, so the warning has to come from the failed opening and not from the
  // check for a missing file.
  QVERIFY(crea_file(cartella.filePath("LR2004_17.pdf")));
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale w(stato);
  ATTIVA_VOCE(w.menuBar(), 3, "L.R. 28 Dicembre 2004 n. 17");
  QMessageBox* m = nullptr;
  // Each try runs the assignment again while events are processed, so `m` holds the box as soon as
  // it appears.
  QTRY_VERIFY((m = messaggio(&w)));  // the desktop answers on its own thread
  QVERIFY2(forms::testo_del_messaggio(m).contains("LR2004_17.pdf"), qPrintable(m->text()));
}

void TestCollegamenti::sitoIndirizzoIntatto_data() {
  QTest::addColumn<QString>("voce");
  QTest::addColumn<QByteArray>("indirizzo");
  QTest::newRow("studio") << "www.zelmoro-st.example calcoli strutturali"
                          << QByteArray("https://www.zelmoro-st.example/");
  // "%2520" is an encoded percent sign followed by "20". One decoding too many would make it
  // "%20", a different address, so this row catches an address that is decoded and encoded again
  // on its way.
  QTest::newRow("Rai") << "R A I" << QByteArray("https://www.raiplay.it/dirette/rai1?channel=Rai%25201");
  QTest::newRow("Canale 5") << "Canale 5" << QByteArray("https://www.mediaset.it/canale5/");
  QTest::newRow("TV 2000") << "TV 2000" << QByteArray("https://www.tv2000.it/live/");
}

void TestCollegamenti::sitoIndirizzoIntatto() {
  QFETCH(QString, voce);
  QFETCH(QByteArray, indirizzo);
  forms::Stato stato;
  ricevitore_.collega(stato.consegna);
  app::FinestraPrincipale w(stato);
  ATTIVA_VOCE(w.menuBar(), 2, voce);
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  // Compared as encoded bytes, and below as fully encoded text: QUrl's default text form decodes
  // some escapes and could hide a change.
  QCOMPARE(ricevitore_.aperti()[0].toEncoded(), indirizzo);
  QCOMPARE(ricevitore_.aperti()[0].toString(QUrl::FullyEncoded).toUtf8(), indirizzo);
}

// This main makes a QApplication when Qt Widgets is in use, which the windows above need before
// they can be built.
QTEST_MAIN(TestCollegamenti)
#include "test_collegamenti.moc"
