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

#include <thread>

#include "forms/finestre_dati.h"
#include "forms/stato.h"
#include "output/pittore.h"
#include "output/report.h"
#include "tests/comune/supporto.h"

namespace {

const QByteArray& intestazione() {
  static const QByteArray h = in_modo_testo(leggi_file(FIXTURE_DIR "/intestazione.html"));
  return h;
}
const QByteArray& risultati() {
  static const QByteArray r = leggi_file(FIXTURE_DIR "/risultati_esempio.html");
  return r;
}

void scrivi(QLineEdit* e, const QString& testo) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  if (std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x20; }))
    e->insert(testo);  // control characters cannot be typed into a line edit
  else
    QTest::keyClicks(e, testo);
  QCOMPARE(e->text(), testo);
}

QLineEdit* campo(QWidget* w, const char* nome) {
  return w->findChild<QLineEdit*>(nome);
}

// The text of the message shown over `w`, closing it; empty if none.
QString messaggio(QWidget* w) {
  QMessageBox* m = w->findChild<QMessageBox*>();
  if (!m) return {};
  const QString t = m->text();
  delete m;
  return t;
}

// A message that comes once the desktop has answered, after the run.
QString messaggio_tardivo(QWidget* w) {
  QDeadlineTimer scadenza(5000);
  while (!w->findChild<QMessageBox*>() && !scadenza.hasExpired()) QTest::qWait(10);
  return messaggio(w);
}

QStringList contenuto(const QDir& d) {
  return d.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

}  // namespace

class TestFinestreDati : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<QWidget> root_;
  std::unique_ptr<forms::Stato> stato_;

  QDir dir() const { return QDir(cartella_->path()); }
  QString file(const QString& nome) const { return cartella_->filePath(nome); }

  // Clicks the confirm button and waits for what it queued to be written and told.
  void conferma(QWidget* w) {
    QTest::mouseClick(w->findChild<QPushButton*>("conferma"), Qt::LeftButton);
    stato_->scrivano.attendi();
  }

  QWidget* generali(const QString& nome) {
    QWidget* w = forms::Dati_Generali(root_.get(), *stato_);
    scrivi(campo(w, "enter0"), nome);
    return w;
  }
  QWidget* fondazione(const QString& base, const QString& amm, const QString& tens) {
    QWidget* w = forms::dati_fondazione(root_.get(), *stato_);
    scrivi(campo(w, "entra0"), base);
    scrivi(campo(w, "entra1"), amm);
    scrivi(campo(w, "entra2"), tens);
    return w;
  }

 private slots:
  void init() {
    cartella_ = std::make_unique<QTemporaryDir>();
    root_ = std::make_unique<QWidget>();
    stato_ = std::make_unique<forms::Stato>(dir());
    ricevitore_.registra({"file"});
  }
  void cleanup() {
    Ricevitore::rimuovi();
    root_.reset();
    stato_.reset();
    cartella_.reset();
  }

  void finestre_data();
  void finestre();
  void datiGenerali_griglia();
  void datiFondazione_griglia();
  void percorsoCompleto_intestazioneDiagrammaRisultati();
  void confermaDueVolte_ripartisceIlReport();
  void nuovoNome_nuovoReportEVecchioIntatto();
  void contenitori_ultimaFinestraAncheChiusa();
  void valoriRestanoDopoIlCalcolo();
  void ingressiErrati_data();
  void ingressiErrati();
  void nomeRifiutato_nonScriveNulla_data();
  void nomeRifiutato_nonScriveNulla();
  void risultatiSenzaDatiGenerali_rifiutatiSenzaScrivere();
  void testoIncollatoLungo_arrivaIntero();
  void invioConferma_escChiudeETieneIValori();
  void campoAlFuoco_scriveSopraIlValore();
  void rifiuto_fuocoSulCampoSbagliatoDellaFinestraLetta();
  void nomiAccessibili_didascaliaEUnita();
  void schermoPiccolo_finestreDentro();
  void cartellaMancante_messaggioEDatiAggiornati();
  void visualizzatoreAssente_avvisaMaSalva();
  void visualizzatoreEReportFalliti_diceEntrambi();
  void discoLento_laFinestraNonAspetta();
  void uscitaConScrittureInCorso_fileInteri();
};

namespace {

// Holds the writer's thread until released: the disk is busy.
struct DiscoOccupato {
  QSemaphore via;
  explicit DiscoOccupato(forms::Stato& stato) {
    stato.scrivano.accoda([this]() -> sistema::Esito {
      via.acquire();
      return {};
    });
  }
};

}  // namespace

void TestFinestreDati::finestre_data() {
  QTest::addColumn<bool>("generali");
  QTest::addColumn<QString>("titolo");
  QTest::addColumn<QString>("cornice");
  QTest::addColumn<QString>("pulsante");
  QTest::newRow("generali") << true
                            << QString("Inserimento dati generali" + QString(93, ' ') + "Zelmoro s.t." +
                                       QString(8, ' '))
                            << "Dati Generali"
                            << "CONFERMA E STAMPA DATI";
  QTest::newRow("fondazione") << false
                              << QString("Inserimento dati fondazione" + QString(95, ' ') + "Zelmoro s.t." +
                                         QString(8, ' '))
                              << "Dati Fondazione"
                              << "CONFERMA E STAMPA RISULTATI";
}

void TestFinestreDati::finestre() {
  QFETCH(bool, generali);
  QFETCH(QString, titolo);
  QFETCH(QString, cornice);
  QFETCH(QString, pulsante);
  QWidget* w = generali ? forms::Dati_Generali(root_.get(), *stato_) : forms::dati_fondazione(root_.get(), *stato_);
  QCOMPARE(w->windowTitle(), titolo);
  QCOMPARE(w->windowTitle().size(), generali ? 138 : 142);
  QCOMPARE(w->size(), QSize(1300, 420));
  QCOMPARE(w->parentWidget(), root_.get());
  QVERIFY(w->isWindow());
  QCOMPARE(w->windowModality(), Qt::NonModal);
  auto* c = w->findChild<QGroupBox*>("cornice");
  QCOMPARE(c->title(), cornice);
  QCOMPARE(c->geometry(), QRect(10, 10, 1250, 350));
  QCOMPARE(c->font().family(), QString("Arial"));
  QCOMPARE(c->font().pointSize(), 9);
  QCOMPARE(c->layout()->contentsMargins(), QMargins(2, 2, 2, 2));
  QCOMPARE(w->findChild<QPushButton*>("conferma")->text(), pulsante);
  // Only the caption is in Arial 9: entries and the button keep the toolkit's font.
  const QFont predefinito = QApplication::font();
  QList<QWidget*> figli;
  for (QLineEdit* e : w->findChildren<QLineEdit*>()) figli << e;
  figli << w->findChild<QPushButton*>("conferma");
  for (QWidget* f : figli) {
    QCOMPARE(f->font().family(), predefinito.family());
    QCOMPARE(f->font().pointSizeF(), predefinito.pointSizeF());
  }
}

void TestFinestreDati::datiGenerali_griglia() {
  QWidget* w = forms::Dati_Generali(root_.get(), *stato_);
  auto* g = qobject_cast<QGridLayout*>(w->findChild<QGroupBox*>("cornice")->layout());
  struct Riga {
    int riga;
    const char* didascalia;
    const char* iniziale;
    int caratteri;
    bool arancio;
  } righe[] = {{1, "NOME FILE  ", "", 30, false},
               {2, "CALCOLISTA  ", "Arch. Gavreno Tolsemi", 130, true},
               {3, "DITTA  ", "Dorveno Falisca residente a Valtorbia, via Serrena 35", 130, true},
               {4, "OGGETTO  ", "Distribuzione delle tensioni sotto il piano di posa delle fondazioni", 130, true}};
  for (const Riga& r : righe) {
    auto* l = qobject_cast<QLabel*>(g->itemAtPosition(r.riga, 0)->widget());
    QCOMPARE(l->text(), QString(r.didascalia));
    QCOMPARE(l->font().family(), QString("Arial"));
    QCOMPARE(l->font().pointSize(), 10);
    QCOMPARE(l->frameShadow() == QFrame::Sunken, r.arancio);
    if (r.arancio)
      QCOMPARE(l->palette().color(QPalette::Window), QColor(255, 165, 0));
    else
      QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    auto* e = qobject_cast<QLineEdit*>(g->itemAtPosition(r.riga, 1)->widget());
    QCOMPARE(e->text(), QString(r.iniziale));
    QVERIFY(qAbs(e->width() - e->fontMetrics().averageCharWidth() * r.caratteri) <= 12);
    QCOMPARE(e->palette().color(QPalette::Base) == QColor(255, 255, 0), r.arancio);
    QCOMPARE(bool(g->itemAtPosition(r.riga, 1)->alignment() & Qt::AlignHCenter), r.arancio);
  }
  for (int vuota : {5, 6, 7, 8, 9, 11, 12}) QVERIFY(!g->itemAtPosition(vuota, 0));
  for (int spaziatore : {0, 10, 13})
    QCOMPARE(qobject_cast<QLabel*>(g->itemAtPosition(spaziatore, 0)->widget())->text(), QString());
  QCOMPARE(g->itemAtPosition(14, 0)->alignment(), Qt::AlignCenter);
}

void TestFinestreDati::datiFondazione_griglia() {
  QWidget* w = forms::dati_fondazione(root_.get(), *stato_);
  auto* g = qobject_cast<QGridLayout*>(w->findChild<QGroupBox*>("cornice")->layout());
  const char* didascalie[] = {"Base fondazione    ", "Ammorsamento fondazione    ", "Tensione di esercizio    "};
  const char* unita[] = {"m.        ", "m.        ", "kg/cmq        "};
  for (int i = 0; i < 3; ++i) {
    auto* l = qobject_cast<QLabel*>(g->itemAtPosition(5 + i, 0)->widget());
    auto* u = qobject_cast<QLabel*>(g->itemAtPosition(5 + i, 1)->widget());
    auto* e = qobject_cast<QLineEdit*>(g->itemAtPosition(5 + i, 2)->widget());
    QCOMPARE(l->text(), QString(didascalie[i]));
    QCOMPARE(u->text(), QString(unita[i]));
    for (QLabel* x : {l, u}) {
      QCOMPARE(x->palette().color(QPalette::WindowText), QColor(0, 0, 255));
      QCOMPARE(x->font().pointSize(), 10);
    }
    QCOMPARE(e->text(), QString("0.0"));
    QVERIFY(qAbs(e->width() - e->fontMetrics().averageCharWidth() * 5) <= 12);
  }
  for (int vuota : {1, 2, 3, 4, 10, 11, 12, 13}) QVERIFY(!g->itemAtPosition(vuota, 0));
  QCOMPARE(g->itemAtPosition(14, 0)->alignment(), Qt::AlignCenter);
}

void TestFinestreDati::percorsoCompleto_intestazioneDiagrammaRisultati() {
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

void TestFinestreDati::confermaDueVolte_ripartisceIlReport() {
  QWidget* g = generali("relazione");
  conferma(g);
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  conferma(g);
  QCOMPARE(leggi_file(file("relazione.html")), intestazione());
  QVERIFY(stato_->dati);
  QCOMPARE(stato_->dati->nome, QString("relazione"));
}

void TestFinestreDati::nuovoNome_nuovoReportEVecchioIntatto() {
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

void TestFinestreDati::contenitori_ultimaFinestraAncheChiusa() {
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

void TestFinestreDati::valoriRestanoDopoIlCalcolo() {
  conferma(generali("rel"));
  QWidget* f = fondazione(" 2 ", "1", "1.5");
  conferma(f);
  QCOMPARE(messaggio(f), QString());
  QCOMPARE(campo(f, "entra0")->text(), QString(" 2 "));
  QCOMPARE(campo(f, "entra2")->text(), QString("1.5"));
  QVERIFY(f->isVisible());
}

void TestFinestreDati::ingressiErrati_data() {
  QTest::addColumn<QString>("nome");  // "-": no general data confirmed
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("amm");
  QTest::addColumn<QString>("tens");
  QTest::addColumn<QString>("messaggio");
  QTest::newRow("base vuota") << "r"
                              << ""
                              << "1"
                              << "1"
                              << "«Base fondazione» è vuoto";
  QTest::newRow("virgola") << "r"
                           << "1,5"
                           << "1"
                           << "1"
                           << "usare il punto";
  QTest::newRow("lettere ammorsamento") << "r"
                                        << "1"
                                        << "abc"
                                        << "1"
                                        << "«Ammorsamento fondazione» contiene «abc»";
  QTest::newRow("nan") << "r"
                       << "1"
                       << "1"
                       << "nan"
                       << "«Tensione di esercizio» contiene «nan»";
  QTest::newRow("inf") << "r"
                       << "inf"
                       << "1"
                       << "1"
                       << "«Base fondazione» contiene «inf»";
  QTest::newRow("base zero") << "r"
                             << "0"
                             << "1"
                             << "1"
                             << "diversa da zero";
  QTest::newRow("valori iniziali") << "r"
                                   << "0.0"
                                   << "0.0"
                                   << "0.0"
                                   << "diversa da zero";
  QTest::newRow("senza dati generali") << "-"
                                       << "1"
                                       << "1"
                                       << "1"
                                       << "Inserimento Dati";
}

void TestFinestreDati::ingressiErrati() {
  QFETCH(QString, nome);
  QFETCH(QString, base);
  QFETCH(QString, amm);
  QFETCH(QString, tens);
  QFETCH(QString, messaggio);
  if (nome != "-") {
    conferma(generali(nome));
  }
  const QStringList prima = contenuto(dir());
  const QByteArray report = leggi_file(file(nome + ".html"));
  QWidget* f = fondazione(base, amm, tens);
  conferma(f);
  const QString m = ::messaggio(f);
  QVERIFY2(m.contains(messaggio), qPrintable(m));
  QCOMPARE(contenuto(dir()), prima);
  QCOMPARE(leggi_file(file(nome + ".html")), report);
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
}

void TestFinestreDati::nomeRifiutato_nonScriveNulla_data() {
  QTest::addColumn<QString>("nome");
  QTest::newRow("vuoto") << "";
  QTest::newRow("fuori dalla cartella") << "../fuori";
  QTest::newRow("dispositivo") << "CON";
  QTest::newRow("due punti") << "a:b";
}

void TestFinestreDati::nomeRifiutato_nonScriveNulla() {
  QFETCH(QString, nome);
  QWidget* g = generali(nome);
  conferma(g);
  QVERIFY2(messaggio(g).contains("NOME FILE"), qPrintable(nome));
  QVERIFY(!stato_->dati);
  QVERIFY(contenuto(dir()).isEmpty());
  QVERIFY(!QFile::exists(QFileInfo(file("../fuori.html")).absoluteFilePath()));
}

// Until the general data are confirmed there is no report to add results to.
void TestFinestreDati::risultatiSenzaDatiGenerali_rifiutatiSenzaScrivere() {
  generali("relazione");  // opened, never confirmed
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  QCOMPARE(messaggio(f), output::kDatiGeneraliMancanti);
  QVERIFY(!stato_->dati);
  QVERIFY(contenuto(dir()).isEmpty());
}

void TestFinestreDati::cartellaMancante_messaggioEDatiAggiornati() {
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

void TestFinestreDati::visualizzatoreAssente_avvisaMaSalva() {
  Ricevitore::rimuovi();
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  const QString tardivo = messaggio_tardivo(f);
  QVERIFY2(tardivo.contains("non è stato mostrato"), qPrintable(tardivo));
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
  QCOMPARE(leggi_file(file("rel.html")).size(), intestazione().size() + risultati().size());
}

void TestFinestreDati::visualizzatoreEReportFalliti_diceEntrambi() {
  Ricevitore::rimuovi();
  conferma(generali("rel"));
  QVERIFY(QFile::remove(file("rel.html")));
  QVERIFY(dir().mkdir("rel.html"));
  QWidget* f = fondazione("1", "1", "1");
  conferma(f);
  const QString m = messaggio(f);
  QVERIFY2(m.contains("rel.html") && m.contains("cartella con questo nome"), qPrintable(m));
  const QString tardivo = messaggio_tardivo(f);
  QVERIFY2(tardivo.contains("non è stato mostrato"), qPrintable(tardivo));
  QVERIFY(QFile::exists(file("intelaiata.jpg")));
}

void TestFinestreDati::testoIncollatoLungo_arrivaIntero() {
  QWidget* g = generali("rel");
  const QString lungo(1 << 20, QLatin1Char('x'));  // 1 MB pasted into OGGETTO
  campo(g, "enter3")->setText(lungo);
  QCOMPARE(campo(g, "enter3")->text().size(), lungo.size());
  conferma(g);
  QCOMPARE(messaggio(g), QString());
  QVERIFY(leggi_file(file("rel.html")).contains(lungo.toUtf8()));
}

void TestFinestreDati::invioConferma_escChiudeETieneIValori() {
  conferma(generali("rel"));
  QPointer<QWidget> f = fondazione("1", "1", "1");
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  QTest::keyClick(campo(f, "entra2"), Qt::Key_Return);
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati());
  auto* b = f->findChild<QPushButton*>("conferma");
  b->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b, Qt::Key_Enter);
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati() + risultati());
  QTest::keyClick(f, Qt::Key_Escape);
  QTRY_VERIFY(f.isNull());
  QCOMPARE(stato_->entra[0]->valore(), QString("1"));  // as when closed from the title bar
}

void TestFinestreDati::campoAlFuoco_scriveSopraIlValore() {
  QWidget* f = forms::dati_fondazione(root_.get(), *stato_);
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  QLineEdit* base = campo(f, "entra0");
  QLineEdit* amm = campo(f, "entra1");
  // The window opens with the first field focused: typing replaces its "0.0".
  QTRY_COMPARE(QApplication::focusWidget(), base);
  QTRY_COMPARE(base->selectedText(), QString("0.0"));
  QTest::keyClicks(base, "2");
  QCOMPARE(base->text(), QString("2"));
  QTest::keyClick(f, Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), amm);  // tab order follows the rows
  QTRY_COMPARE(amm->selectedText(), QString("0.0"));
  QTest::keyClicks(amm, "1.5");
  QCOMPARE(amm->text(), QString("1.5"));
}

void TestFinestreDati::rifiuto_fuocoSulCampoSbagliatoDellaFinestraLetta() {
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

void TestFinestreDati::nomiAccessibili_didascaliaEUnita() {
  QWidget* f = fondazione("1", "1", "1");
  QCOMPARE(campo(f, "entra0")->accessibleName(), QString("Base fondazione, m"));
  QCOMPARE(campo(f, "entra2")->accessibleName(), QString("Tensione di esercizio, kg/cmq"));
  QCOMPARE(f->findChild<QPushButton*>("conferma")->accessibleName(), QString("CONFERMA E STAMPA RISULTATI"));
  QWidget* g = generali("rel");
  QCOMPARE(campo(g, "enter1")->accessibleName(), QString("CALCOLISTA"));
  QCOMPARE(g->accessibleName(), forms::kTitoloDatiGenerali.simplified());
}

void TestFinestreDati::schermoPiccolo_finestreDentro() {
  const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
  if (schermo.width() >= 1300) QSKIP("run on a screen narrower than the windows (test_finestre_dati_schermo_piccolo)");
  for (QWidget* w : {generali("rel"), fondazione("1", "1", "1")}) {
    QVERIFY2(schermo.contains(w->frameGeometry()) || schermo.contains(w->geometry()),
             qPrintable(QString("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    // Everything in the frame can still be reached: the button, the last field.
    auto* b = w->findChild<QPushButton*>("conferma");
    QVERIFY(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())));
  }
}

// The button returns while the disk is busy; the results arrive, and are told, once it is free.
void TestFinestreDati::discoLento_laFinestraNonAspetta() {
  QStringList notifiche;
  connect(&stato_->notifiche, &forms::Notifiche::scritto, this, [&notifiche](const QString& n) { notifiche << n; });
  conferma(generali("rel"));
  QWidget* f = fondazione("1", "1", "1");
  DiscoOccupato disco(*stato_);
  QElapsedTimer t;
  t.start();
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QTest::mouseClick(f->findChild<QPushButton*>("conferma"), Qt::LeftButton);
  QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
  QVERIFY(stato_->scrivano.occupato());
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
void TestFinestreDati::uscitaConScrittureInCorso_fileInteri() {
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

QTEST_MAIN(TestFinestreDati)
#include "test_finestre_dati.moc"
