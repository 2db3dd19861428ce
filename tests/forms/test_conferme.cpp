// SPDX-License-Identifier: GPL-3.0-or-later
// The two confirm buttons: what they write where, what they refuse and how
// they say it, and the runs the writer finishes while the window goes on.
#include <QApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "forms/risultati.h"
#include "output/dati_generali.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "tests/forms/dipinti.h"
#include "tests/forms/finestre_di_prova.h"

using namespace prova_finestre;

class TestConferme : public FinestreDiProva {
  Q_OBJECT

 private slots:
  void percorsoCompleto_intestazioneDiagrammaRisultati();
  void confermaDueVolte_ripartisceIlReport();
  void finestraLettaChiusa_ilMessaggioDiceQualeECosaFare();
  void nuovoNome_nuovoReportEVecchioIntatto();
  void contenitori_ultimaFinestraAncheChiusa();
  void valoriRestanoDopoIlCalcolo();
  void ingressiErrati_data();
  void ingressiErrati();
  void nomeRifiutato_nonScriveNulla_data();
  void nomeRifiutato_nonScriveNulla();
  void risultatiSenzaDatiGenerali_rifiutatiSenzaScrivere();
  void cartellaMancante_messaggioEDatiAggiornati();
  void visualizzatoreAssente_avvisaMaSalva();
  void visualizzatoreEReportFalliti_diceEntrambi();
  void visualizzatoreRifiutaPrimaDelSalvataggioFallito_unMessaggioConEntrambi();
  void intestazioneFallita_laBarraLoDice_iRisultatiDiconoCheManca();
  void finestraChiusaPrimaDellEsito_messaggioSullaPrincipale();
  void rifiuto_fuocoSulCampoSbagliatoDellaFinestraLetta();
  void discoLento_laFinestraNonAspetta();
  void casoImpossibile_esitoDopoIPrecedenti();
  void confermaConCalcoliInCoda_primaFinisconoNelVecchioReport();
  void uscitaConScrittureInCorso_fileInteri();
  void dueProcessori_ilDiagrammaDopoLaRispostaDellaFinestra();
};

void TestConferme::percorsoCompleto_intestazioneDiagrammaRisultati() {
  QWidget* g = generali("relazione");
  conferma(g);
  QCOMPARE(messaggio(g), QString());
  QCOMPARE(leggi_file(file("relazione.html")), intestazione());

  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  QCOMPARE(messaggio(f), QString());
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  const QByteArray jpeg = leggi_file(file("intelaiata.jpg"));
  QCOMPARE(leggi_file(ricevitore_.aperti()[0].toLocalFile()), jpeg);
  QCOMPARE(QImage::fromData(jpeg).size(), QSize(600, 600));
  QCOMPARE(leggi_file(file("relazione.html")), intestazione() + risultati());

  conferma(f);
  QCOMPARE(leggi_file(file("relazione.html")), intestazione() + risultati() + risultati());
  QCOMPARE(contenuto(dir()), (QStringList{"intelaiata.jpg", "relazione.html"}));
}

void TestConferme::confermaDueVolte_ripartisceIlReport() {
  QWidget* g = generali("relazione");
  conferma(g);
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  conferma(g);
  QCOMPARE(leggi_file(file("relazione.html")), intestazione());
  QVERIFY(stato_->dati);
  QCOMPARE(stato_->dati->nome, QString("relazione"));
}

void TestConferme::nuovoNome_nuovoReportEVecchioIntatto() {
  QWidget* g = generali("primo");
  conferma(g);
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  const QByteArray primo = leggi_file(file("primo.html"));
  scrivi(campo(g, "enter0"), "secondo");
  conferma(g);
  conferma(f);
  QCOMPARE(leggi_file(file("primo.html")), primo);
  QCOMPARE(leggi_file(file("secondo.html")), intestazione() + risultati());
}

void TestConferme::contenitori_ultimaFinestraAncheChiusa() {
  QWidget* vecchia = generali("vecchio");
  QPointer<QWidget> nuova = generali("nuovo");
  scrivi(campo(nuova, "enter1"), "Ing. Nuovo");
  nuova->close();
  QTRY_VERIFY(nuova.isNull());
  conferma(vecchia);
  QCOMPARE(stato_->dati->nome, QString("nuovo"));
  QCOMPARE(stato_->dati->calcolista, QString("Ing. Nuovo"));
  QVERIFY(QFile::exists(file("nuovo.html")));
  QVERIFY(!QFile::exists(file("vecchio.html")));

  QWidget* f1 = fondazione("1", "1", "1");
  QPointer<QWidget> f2 = fondazione("2", "0.5", "1");
  f2->close();
  QTRY_VERIFY(f2.isNull());
  conferma(f1);
  QCOMPARE(messaggio(f1), QString());
  // Base 2 puts level 12 at 12.18 m and never has the 0.51 m of base 1.
  const QByteArray report = leggi_file(file("nuovo.html"));
  QVERIFY(report.contains("<td>12.18</td>"));
  QVERIFY(!report.contains("<td>0.51</td>"));
}

void TestConferme::valoriRestanoDopoIlCalcolo() {
  conferma(generali("rel"));
  QWidget* f = fondazione(" 2 ", "1", "1.5");
  conferma(f);
  QCOMPARE(messaggio(f), QString());
  QCOMPARE(campo(f, "entra0")->text(), QString(" 2 "));
  QCOMPARE(campo(f, "entra2")->text(), QString("1.5"));
  QVERIFY(f->isVisible());
}

void TestConferme::ingressiErrati_data() {
  QTest::addColumn<QString>("nome");  // "-": no general data confirmed
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("amm");
  QTest::addColumn<QString>("tens");
  QTest::addColumn<QString>("messaggio");  // the whole text, as the user reads it
  QTest::newRow("base vuota")
      << "r"
      << ""
      << "1"
      << "1"
      << "Il campo «Base fondazione» è vuoto: scrivere un numero.\nNon è stato calcolato nulla.";
  QTest::newRow("virgola") << "r"
                           << "1,5"
                           << "1"
                           << "1"
                           << "Il campo «Base fondazione» contiene «1,5»: usare il punto come separatore decimale (per "
                              "esempio 1.5).\nNon è stato calcolato nulla.";
  QTest::newRow("lettere ammorsamento")
      << "r"
      << "1"
      << "abc"
      << "1"
      << "Il campo «Ammorsamento fondazione» contiene «abc», che non è un numero: scrivere un numero con il punto "
         "decimale (per esempio 1.5).\nNon è stato calcolato nulla.";
  QTest::newRow("nan")
      << "r"
      << "1"
      << "1"
      << "nan"
      << "Il campo «Tensione di esercizio» contiene «nan», che non è un numero: scrivere un numero con il punto "
         "decimale (per esempio 1.5).\nNon è stato calcolato nulla.";
  QTest::newRow("inf")
      << "r"
      << "inf"
      << "1"
      << "1"
      << "Il campo «Base fondazione» contiene «inf», che non è un numero: scrivere un numero con il punto "
         "decimale (per esempio 1.5).\nNon è stato calcolato nulla.";
  QTest::newRow("base zero") << "r"
                             << "0"
                             << "1"
                             << "1"
                             << "La base della fondazione deve essere diversa da zero.";
  QTest::newRow("valori iniziali") << "r"
                                   << "0.0"
                                   << "0.0"
                                   << "0.0"
                                   << "La base della fondazione deve essere diversa da zero.";
  QTest::newRow("senza dati generali")
      << "-"
      << "1"
      << "1"
      << "1"
      << "Non ci sono ancora dati generali confermati, quindi non c'è un file di stampa.\nAprire Dati "
         "Generali → Inserimento Dati, premere «CONFERMA E STAMPA DATI» e poi ripetere il "
         "calcolo. Non è stato calcolato nulla.";
}

void TestConferme::ingressiErrati() {
  QFETCH(QString, nome);
  QFETCH(QString, base);
  QFETCH(QString, amm);
  QFETCH(QString, tens);
  QFETCH(QString, messaggio);
  if (nome != "-") {
    conferma(generali(nome));
  }
  const QStringList prima = contenuto(dir());
  const bool c_era = QFile::exists(file(nome + ".html"));  // not without general data
  const QByteArray report = c_era ? leggi_file(file(nome + ".html")) : QByteArray();
  QWidget* f = fondazione(base, amm, tens);
  conferma(f);
  const QString m = ::messaggio(f);
  QCOMPARE(m, messaggio);
  QCOMPARE(contenuto(dir()), prima);
  QCOMPARE(QFile::exists(file(nome + ".html")), c_era);
  if (c_era) QCOMPARE(leggi_file(file(nome + ".html")), report);
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
}

void TestConferme::nomeRifiutato_nonScriveNulla_data() {
  QTest::addColumn<QString>("nome");
  QTest::newRow("vuoto") << "";
  QTest::newRow("fuori dalla cartella") << "../fuori";
  QTest::newRow("dispositivo") << "CON";
  QTest::newRow("due punti") << "a:b";
}

void TestConferme::nomeRifiutato_nonScriveNulla() {
  QFETCH(QString, nome);
  QWidget* g = generali(nome);
  conferma(g);
  QVERIFY2(messaggio(g).contains("NOME FILE"), qPrintable(nome));
  // Confirmed with the button: the keyboard is back on the field to correct, its text selected.
  QCOMPARE(g->focusWidget(), campo(g, "enter0"));
  QCOMPARE(campo(g, "enter0")->selectedText(), nome);
  QVERIFY(!stato_->dati);
  QVERIFY(contenuto(dir()).isEmpty());
  QVERIFY(!QFile::exists(QFileInfo(file("../fuori.html")).absoluteFilePath()));
}

// Until the general data are confirmed there is no report to add results to.
void TestConferme::risultatiSenzaDatiGenerali_rifiutatiSenzaScrivere() {
  generali("relazione");  // opened, never confirmed
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  QCOMPARE(messaggio(f), output::kDatiGeneraliMancanti);
  QVERIFY(!stato_->dati);
  QVERIFY(contenuto(dir()).isEmpty());
}

void TestConferme::cartellaMancante_messaggioEDatiAggiornati() {
  stato_->cartella = QDir(file("non-esiste"));
  QWidget* g = generali("relazione");
  conferma(g);
  const QString m = messaggio(g);
  QVERIFY2(m.contains(QDir::toNativeSeparators(file("non-esiste/relazione.html"))), qPrintable(m));
  QCOMPARE(stato_->dati.value_or(output::DatiGenerali{}).nome,
           QString("relazione"));  // kept, as a later run will use it

  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  const QString r = messaggio(f);
  QVERIFY2(r.contains("intelaiata.jpg"), qPrintable(r));
  QVERIFY(contenuto(dir()).isEmpty());
}

void TestConferme::visualizzatoreAssente_avvisaMaSalva() {
  stato_->consegna.imposta_desktop({});  // the platform's: none offscreen
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  const QString tardivo = messaggio_tardivo(f);
  QVERIFY2(tardivo.contains("non è stato mostrato"), qPrintable(tardivo));
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
  QCOMPARE(leggi_file(file("rel.html")).size(), intestazione().size() + risultati().size());
}

// The foundation window closed while its run is still being written: the
// failure is told over the main window, not over no window at all.
void TestConferme::finestraChiusaPrimaDellEsito_messaggioSullaPrincipale() {
  conferma(generali("rel"));
  QVERIFY(QFile::remove(file("rel.html")));
  QVERIFY(dir().mkdir("rel.html"));
  QWidget* f = fondazione("1", "1", "1");
  DiscoOccupato disco(*stato_);  // the run waits behind the disk
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  delete f;
  disco.via.release();
  stato_->scrivano.attendi();
  auto* m = root_->findChild<QMessageBox*>();
  QVERIFY(m);
  QCOMPARE(m->parentWidget(), root_.get());
  QVERIFY2(forms::testo_del_messaggio(m).contains("rel.html"), qPrintable(m->text()));
  QCOMPARE(m->windowTitle(), QString("Calcolo interrotto"));
}

void TestConferme::visualizzatoreEReportFalliti_diceEntrambi() {
  stato_->consegna.imposta_desktop({});  // the platform's: none offscreen
  conferma(generali("rel"));
  QVERIFY(QFile::remove(file("rel.html")));
  QVERIFY(dir().mkdir("rel.html"));
  QStringList notifiche;  // the status bar's: a run that failed is not told as written
  connect(&stato_->notifiche, &forms::Notifiche::scritto, this, [&notifiche](const QString& n) { notifiche << n; });
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  auto* box = f->findChild<QMessageBox*>();
  QVERIFY(box);
  QCOMPARE(notifiche, QStringList{box->windowTitle() + " (rel.html): vedere il messaggio"});
  const QString m = messaggio(f);
  QVERIFY2(m.contains("rel.html") && m.contains("cartella con questo nome"), qPrintable(m));
  const QString tardivo = messaggio_tardivo(f);
  QVERIFY2(tardivo.contains("non è stato mostrato"), qPrintable(tardivo));
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
}

// The viewer refuses while the run's save is still waiting for the disk, and
// the save then fails: one message tells both, and nothing comes later.
void TestConferme::visualizzatoreRifiutaPrimaDelSalvataggioFallito_unMessaggioConEntrambi() {
  stato_->consegna.imposta_desktop({});  // the platform's: none offscreen, a refusal at once
  int risposte = 0;
  stato_->consegna.dopo_ogni_risposta([&risposte] { ++risposte; });
  conferma(generali("rel"));
  QVERIFY(QFile::remove(file("rel.html")));
  QVERIFY(dir().mkdir("rel.html"));
  QWidget* f = fondazione("1", "1", "1");
  DiscoOccupato disco(*stato_);
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QTRY_COMPARE(risposte, 1);
  disco.via.release();
  stato_->scrivano.attendi();
  const QString m = messaggio(f);
  QVERIFY2(m.contains("rel.html") && m.contains("cartella con questo nome"), qPrintable(m));
  QVERIFY2(m.contains("non è stato mostrato"), qPrintable(m));
  QCOMPARE(messaggio_tardivo(f), QString());
}

// A header that failed leaves the status bar saying so, not the last success;
// the results confirmed next start the report without its header, and the
// user is told, with how to make it.
void TestConferme::intestazioneFallita_laBarraLoDice_iRisultatiDiconoCheManca() {
  QStringList notifiche;
  connect(&stato_->notifiche, &forms::Notifiche::scritto, this, [&notifiche](const QString& n) { notifiche << n; });
  conferma(generali("altra"));
  QCOMPARE(notifiche.size(), 1);
  QVERIFY(dir().mkdir("rel.html"));
  QWidget* g = generali("rel");
  conferma(g);
  auto* box = g->findChild<QMessageBox*>();
  QVERIFY(box);
  QCOMPARE(box->windowTitle(), QString("File di stampa non creato"));
  QCOMPARE(notifiche.last(), QString("File di stampa non creato (rel.html): vedere il messaggio"));
  delete box;

  QVERIFY(dir().rmdir("rel.html"));
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  QCOMPARE(leggi_file(file("rel.html")), QByteArray("\xEF\xBB\xBF") + risultati());
  QCOMPARE(notifiche.last(), QString("Risultati aggiunti a rel.html, diagramma salvato come intelaiata.jpg "
                                     "(iniziato senza intestazione: vedere il messaggio)"));
  box = f->findChild<QMessageBox*>();
  QVERIFY(box);
  QCOMPARE(box->windowTitle(), QString("File di stampa senza intestazione"));
  const QString m = messaggio(f);
  QVERIFY2(m.contains("senza l'intestazione") && m.contains("CONFERMA E STAMPA DATI") && m.contains("rel.html.bak"),
           qPrintable(m));

  // Confirmed again, the general data make the header, as the message says.
  conferma(generali("rel"));
  QCOMPARE(leggi_file(file("rel.html")), intestazione());
  QCOMPARE(leggi_file(file("rel.html.bak")), QByteArray("\xEF\xBB\xBF") + risultati());
}

void TestConferme::rifiuto_fuocoSulCampoSbagliatoDellaFinestraLetta() {
  conferma(generali("rel"));
  QWidget* vecchia = fondazione("1", "1", "1");
  QWidget* nuova = fondazione("1", "abc", "1");
  conferma(vecchia);  // reads the newest window's fields
  QCOMPARE(messaggio(vecchia), QString());
  const QString m = messaggio(nuova);
  QVERIFY2(m.contains("Ammorsamento") && m.contains("aperta per ultima"), qPrintable(m));
  QCOMPARE(nuova->focusWidget(), campo(nuova, "entra1"));  // it has the focus again once the message goes
  QCOMPARE(campo(nuova, "entra1")->selectedText(), QString("abc"));
}

// The fields read are those of the window opened last, even once it has been
// closed: the message over the window clicked says so, and how to do otherwise.
void TestConferme::finestraLettaChiusa_ilMessaggioDiceQualeECosaFare() {
  QStringList notifiche;
  connect(&stato_->notifiche, &forms::Notifiche::scritto, this, [&notifiche](const QString& n) { notifiche << n; });
  QWidget* prova = generali("prova");
  QWidget* fantasma = generali("fantasma");
  fantasma->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  conferma(prova);
  QVERIFY(QFile::exists(file("fantasma.html")));  // the rule: the one opened last
  QCOMPARE(notifiche.size(), 1);
  QVERIFY2(notifiche[0].startsWith("Intestazione scritta in fantasma.html (Sono stati letti i campi della finestra "
                                   "«Inserimento dati generali» aperta per ultima, che è stata chiusa") &&
               notifiche[0].contains("voce «Inserimento Dati»"),
           qPrintable(notifiche[0]));

  QWidget* visibile = fondazione("2", "1", "1");
  QWidget* chiusa = fondazione("1,5", "1", "1");
  chiusa->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  conferma(visibile);
  const QString m = messaggio(visibile);
  QVERIFY2(m.contains("«1,5»") && m.contains("«Inserimento dati fondazione» aperta per ultima, che è stata chiusa") &&
               m.contains("voce «Dati Fondazione»"),
           qPrintable(m));

  // The window clicked is the one read: nothing of the kind.
  QWidget* sola = fondazione("1,5", "1", "1");
  conferma(sola);
  const QString propria = messaggio(sola);
  QVERIFY2(propria.contains("«1,5»") && !propria.contains("chiusa"), qPrintable(propria));
}

// The button returns while the disk is busy; the results arrive, and are told, once it is free.
void TestConferme::discoLento_laFinestraNonAspetta() {
  QStringList notifiche;
  connect(&stato_->notifiche, &forms::Notifiche::scritto, this, [&notifiche](const QString& n) { notifiche << n; });
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  DiscoOccupato disco(*stato_);
  QElapsedTimer t;
  t.start();
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  // Half the disk's hold: room for a loaded machine, none for a click that waited.
  QVERIFY2(t.elapsed() < DiscoOccupato::kTenuto / 2, qPrintable(QString::number(t.elapsed())));
  QCOMPARE(leggi_file(file("rel.html")), intestazione());
  QVERIFY(!QFile::exists(file("intelaiata.jpg")));
  QCOMPARE(notifiche.size(), 1);  // the header's only
  disco.via.release();
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati() + risultati());
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
  QCOMPARE(notifiche.size(), 3);
  QCOMPARE(notifiche.last(), QString("Risultati aggiunti a rel.html, diagramma salvato come intelaiata.jpg"));
  QCOMPARE(messaggio(f), QString());
}

// The program ends (its windows gone, then its state) with runs still queued: they are written whole first.
void TestConferme::uscitaConScrittureInCorso_fileInteri() {
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  auto disco = std::make_unique<DiscoOccupato>(*stato_);
  for (int i = 0; i < 3; ++i) QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  std::thread libera([&disco] {
    QThread::msleep(100);
    disco->via.release();
  });
  root_.reset();
  stato_.reset();
  libera.join();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati() + risultati() + risultati());
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
  QCOMPARE(contenuto(dir()), QStringList({"intelaiata.jpg", "rel.html"}));
}

// Confirming the general data while results runs still wait for the disk:
// they go to the report they were started for, which is then kept as the copy
// before the new header starts it afresh.
void TestConferme::confermaConCalcoliInCoda_primaFinisconoNelVecchioReport() {
  QWidget* g = generali("rel");
  conferma(g);
  QWidget* f = fondazione("1", "1", "1");
  DiscoOccupato disco(*stato_);
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QCOMPARE(leggi_file(file("rel.html")), intestazione());  // both runs still wait for the disk
  // The disk is let go while the confirm waits for it.
  std::thread libera([&disco] {
    QThread::msleep(200);
    disco.via.release();
  });
  QTest::mouseClick(g->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  libera.join();
  QCOMPARE(leggi_file(file("rel.html")), intestazione());
  QCOMPARE(leggi_file(file("rel.html.bak")), intestazione() + risultati() + risultati());
}

// A case that cannot be drawn is told as every outcome is: not from inside
// the call that queued it, and after the outcomes of the runs before it.
void TestConferme::casoImpossibile_esitoDopoIPrecedenti() {
  stato_->dati = output::kDatiIniziali;
  QStringList esiti;
  QString impossibile;
  const auto tieni = [&esiti, &impossibile](const char* nome) {
    return [&esiti, &impossibile, nome](const sistema::Esito& e) {
      esiti << QString(nome);
      if (esiti.size() == 2) impossibile = e.errore;
    };
  };
  DiscoOccupato disco(*stato_);
  forms::Bou_intelaiata({.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2}, *stato_->dati, *stato_,
                        tieni("primo"));
  forms::Bou_intelaiata({.C = 0, .B = 0, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2}, *stato_->dati, *stato_,
                        tieni("impossibile"));
  QCOMPARE(esiti, QStringList());
  disco.via.release();
  stato_->scrivano.attendi();
  QCOMPARE(esiti, QStringList({"primo", "impossibile"}));
  QVERIFY(!impossibile.isEmpty());
}

// On two processors or fewer a results run's picture waits for the window's
// answer to the click: while the event loop has not run nothing is made; Qt's
// repaint of a field comes before the writer starts; once the loop has run,
// the run is written as ever.
void TestConferme::dueProcessori_ilDiagrammaDopoLaRispostaDellaFinestra() {
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  QVERIFY(QTest::qWaitForWindowExposed(f));
  const SoloProcessori uno(1);
  if (!uno.riuscito()) QSKIP("the processors are set from the test on Linux only");
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  QVERIFY2(!QFile::exists(file("intelaiata.jpg")), "the picture made before the window answered");

  QTRY_VERIFY(QFile::exists(file("intelaiata.jpg")));
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati());
  QCOMPARE(messaggio(f), QString());

  // Nothing left to repaint: Qt's repaint asked after the run queued comes first.
  QTest::qWait(20);
  Dipinti dipinti(std::chrono::milliseconds(20));  // slow: a writer started meanwhile sees it not done
  QLineEdit* c = campo(f, "entra0");
  c->installEventFilter(&dipinti);
  std::atomic<int> viste{-1};  // the field's paints as the writer starts
  stato_->scrivano.accoda_in_due(
      [&]() -> sistema::Scrivano::Lavoro {
        viste = dipinti.n.load();
        return {};
      },
      {}, sistema::Scrivano::Avvio::DopoLaRisposta);
  c->update();  // after the click, as its answer is
  QTRY_VERIFY(viste.load() >= 0);
  QVERIFY2(viste.load() > 0, "the writer started before the field was repainted");
  stato_->scrivano.attendi();
  c->removeEventFilter(&dipinti);
}

QTEST_MAIN(TestConferme)
#include "test_conferme.moc"
