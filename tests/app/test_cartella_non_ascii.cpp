// SPDX-License-Identifier: GPL-3.0-or-later
// A working folder as Italian users have it: an accented user name, spaces,
// Documents moved into OneDrive. Everything the program writes, locks, shows
// and opens there goes to that folder, and the status bar names it as it is.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/collegamenti.h"
#include "app/finestra_principale.h"
#include "app/testo_eliso.h"
#include "esecuzione/mostra_e_salva.h"
#include "forms/finestre_dati.h"
#include "forms/stato.h"
#include "output/report.h"
#include "tests/comune/calcolo.h"
#include "tests/comune/supporto.h"

class TestCartellaNonAscii : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;

 private slots:
  void cartellaConAccentiESpazi_tuttoAlPostoGiusto();
};

void TestCartellaNonAscii::cartellaConAccentiESpazi_tuttoAlPostoGiusto() {
  QTemporaryDir radice;
  const QString percorso = radice.filePath(QString::fromUtf8("Nicolò Rossi/OneDrive/Documenti/Relazioni 2026"));
  QVERIFY(QDir().mkpath(percorso));
  const QString temporanea = radice.filePath(QString::fromUtf8("Nicolò Rossi/AppData/Local/Temp"));
  QVERIFY(QDir().mkpath(temporanea));
  const QDir cartella(percorso);
  forms::Stato stato{cartella};
  ricevitore_.collega(stato.consegna);
  app::FinestraPrincipale w(stato);
  QCOMPARE(w.statusBar()->findChild<QLabel*>("cartella")->text(),
           "Cartella di lavoro: " + QDir::toNativeSeparators(cartella.absolutePath()));

  intestazione_calcolo_e_copia(&w, stato, QString::fromUtf8("relazione è"));
  const QStringList attesi{"intelaiata.jpg", QString::fromUtf8("relazione è.html"),
                           QString::fromUtf8("relazione è.html.bak")};
  QCOMPARE(cartella.entryList(QDir::Files | QDir::Hidden, QDir::Name), attesi);  // no lock or temporary left
  QCOMPARE(QImage(cartella.filePath("intelaiata.jpg")).size(), QSize(600, 600));
  QVERIFY(w.statusBar()
              ->findChild<app::TestoEliso*>("notifica")
              ->testo()
              .contains(QString::fromUtf8("relazione è.html.bak")));

  // The viewer's copy, from a temporary folder under the same profile. The
  // run's own request first: each goes to the test's desktop on a thread of its own.
  QVERIFY(ricevitore_.attendi(1));
  sistema::Visualizzatore visualizzatore(temporanea);
  const esecuzione::Vetrina vetrina{visualizzatore, stato.consegna, {}};
  const sistema::Esito salvato = esecuzione::salva(
      esecuzione::mostra(leggi_file(cartella.filePath("intelaiata.jpg")), stato.cartella, &vetrina), stato.cartella);
  QVERIFY(salvato.ok());
  QVERIFY(ricevitore_.attendi(2));
  const QString copia = ricevitore_.aperti().last().toLocalFile();
  QVERIFY2(copia.startsWith(QDir(temporanea).absolutePath()), qPrintable(copia));
  QCOMPARE(leggi_file(copia), leggi_file(cartella.filePath("intelaiata.jpg")));

  // A reference document kept in that folder.
  QVERIFY(crea_file(cartella.filePath(QString::fromUtf8(app::Legge_10_Agosto_2016.file))));
  app::apri_documento(&w, cartella, stato.consegna, app::Legge_10_Agosto_2016);
  QVERIFY(ricevitore_.attendi(3));
  QCOMPARE(QFileInfo(ricevitore_.aperti().last().toLocalFile()),
           QFileInfo(cartella.filePath(QString::fromUtf8(app::Legge_10_Agosto_2016.file))));
}

QTEST_MAIN(TestCartellaNonAscii)
#include "test_cartella_non_ascii.moc"
