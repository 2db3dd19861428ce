// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram step of a results run: the picture shown, then saved, and what
// the user is told when the viewer or the disk does not do its part.
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "calc/griglia_tensioni.h"
#include "esecuzione/calcolo.h"
#include "esecuzione/mostra_e_salva.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "tests/comune/supporto.h"

class TestMostraESalva : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;
  QTemporaryDir cartella_;
  sistema::Consegna consegna_;
  QStringList avvisi_;  // what the step told the user after it had ended

  // The saved picture as messages name it.
  QString salvato() const { return QDir::toNativeSeparators(cartella_.filePath("intelaiata.jpg")); }

  // The diagram step as a results run makes it, on this thread: painted, encoded, shown, saved.
  sistema::Esito disegna(double C, double D, sistema::Visualizzatore& v, output::FontiDiagramma* fonti = nullptr) {
    return disegna_in(
        cartella_.path(), C, D, v, fonti, [this](const QString& a) { avvisi_ << a; }, &consegna_);
  }

 public:
  static sistema::Esito disegna_in(const QString& dove, double C, double D, sistema::Visualizzatore& v,
                                   output::FontiDiagramma* fonti, std::function<void(const QString&)> avvisa,
                                   sistema::Consegna* consegna = nullptr) {
    const calc::ParametriFondazione p{.C = C, .B = C, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
    const QDir dir(dove);
    output::FontiDiagramma predefinite = output::FontiDiagramma::predefinite(dir);
    output::Tele tele;
    const sistema::Risultato<esecuzione::Preparato> caso = esecuzione::prepara(p, fonti ? *fonti : predefinite, tele);
    if (!caso) return {caso.motivo(), {}};
    const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(caso->immagine(tele));
    if (!jpeg) return {jpeg.motivo(), {}};
    sistema::Consegna propria;
    const esecuzione::Vetrina vetrina{v, consegna ? *consegna : propria, std::move(avvisa)};
    return esecuzione::salva(esecuzione::mostra(*jpeg, dir, &vetrina), dir);
  }

 private:
 private slots:
  void init() {
    avvisi_.clear();
    consegna_.imposta_attesa(sistema::Consegna::kAttesaPredefinita);
    ricevitore_.collega(consegna_);
    QFile::remove(cartella_.filePath("intelaiata.jpg"));
  }

  void salvaEMostra_gliStessiByte();
  void visualizzatoreBloccato_ilPassoNonAspetta();
  void secondaEsecuzione_sostituisceIlFile();
  void visualizzatoreAssente_salvaEAvvisa();
  void copiaPerIlVisoreImpossibile_salvaEAvvisaSubito();
  void carattereMancante_nienteDisegnato();
  void casoNonDisegnabileSenzaCarattere_diceIlCaso();
  void salvataggioImpossibile_erroreDopoLaVisione();
  void salvataggioImpossibileEVisoreSenzaRisposta_nonDiceSalvato();
  void scalaEDpiDelloSchermo_stessiByte_data();
  void scalaEDpiDelloSchermo_stessiByte();
  void copieDelVisualizzatore_tenuteDieciMinutiAncheDopoLaFine();
};

// The picture goes to a file and a report: it must not depend on the screen
// the program happens to run on.
void TestMostraESalva::scalaEDpiDelloSchermo_stessiByte_data() {
  QTest::addColumn<QStringList>("ambiente");
  QTest::newRow("scala 2") << QStringList{"QT_SCALE_FACTOR=2"};
  QTest::newRow("dpi 192") << QStringList{"QT_FONT_DPI=192"};
  QTest::newRow("scala 1.5 e dpi 144") << QStringList{"QT_SCALE_FACTOR=1.5", "QT_FONT_DPI=144"};
}

void TestMostraESalva::scalaEDpiDelloSchermo_stessiByte() {
  QFETCH(QStringList, ambiente);
  sistema::Visualizzatore v;
  QVERIFY(disegna(1, 1, v).ok());
  const QByteArray qui = leggi_file(cartella_.filePath("intelaiata.jpg"));
  QTemporaryDir altra;
  QProcess figlio;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& voce : ambiente) env.insert(voce.section('=', 0, 0), voce.section('=', 1));
  env.insert("BOUSSINESQ_DISEGNO_IN", altra.path());
  figlio.setProcessEnvironment(env);
  figlio.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(figlio.waitForFinished(60000));
  QCOMPARE(figlio.exitCode(), 0);
  const QByteArray la = leggi_file(QDir(altra.path()).filePath("intelaiata.jpg"));
  QVERIFY(!la.isEmpty());
  QVERIFY2(la == qui, "the picture changed with the screen's scale or DPI");
}

void TestMostraESalva::salvaEMostra_gliStessiByte() {
  sistema::Visualizzatore v;
  const sistema::Esito e = disegna(1, 1, v);
  QVERIFY2(e.ok(), qPrintable(e.errore));
  QVERIFY(e.avviso.isEmpty());
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  const QString mostrato = ricevitore_.aperti()[0].toLocalFile();
  QVERIFY(!mostrato.startsWith(cartella_.path()));  // not the working folder
  const QByteArray salvato = leggi_file(cartella_.filePath("intelaiata.jpg"));
  QVERIFY(salvato.startsWith("\xFF\xD8\xFF"));
  QCOMPARE(leggi_file(mostrato), salvato);
}

// A viewer that takes the request and does not answer until released, as an
// association that hangs. Held by the desktop function that calls it, so that
// a hand-off woken as a test ends never finds it gone.
struct Bloccato {
  QSemaphore via;
  QAtomicInt chiamate;
  bool apri(const QUrl&) {
    chiamate.fetchAndAddOrdered(1);
    via.acquire();
    return true;
  }
};

void TestMostraESalva::visualizzatoreBloccato_ilPassoNonAspetta() {
  const auto bloccato = std::make_shared<Bloccato>();
  Bloccato& b = *bloccato;
  consegna_.imposta_desktop([bloccato](const QUrl& u) { return bloccato->apri(u); });
  // A failing check returns at once: the blocked hand-offs must not keep the test from ending.
  bool liberati = false;
  const auto libera = qScopeGuard([this, &b, &liberati] {
    if (!liberati) b.via.release(2);
    consegna_.imposta_desktop({});
  });
  // A bound far longer than the step: the step returning well before it shows
  // that it did not wait, whatever the machine's load.
  consegna_.imposta_attesa(std::chrono::milliseconds(3000));
  sistema::Visualizzatore v;
  QElapsedTimer tempo;
  tempo.start();
  const sistema::Esito e = disegna(1, 1, v);
  const qint64 durata = tempo.elapsed();
  QVERIFY2(e.ok(), qPrintable(e.errore));
  QVERIFY2(durata < 2000, qPrintable(QString::number(durata)));  // the step did not wait for the viewer
  QVERIFY(QFile::exists(cartella_.filePath("intelaiata.jpg")));
  QVERIFY(avvisi_.isEmpty());
  QTRY_COMPARE_WITH_TIMEOUT(avvisi_.size(), 1, 10000);
  QVERIFY2(avvisi_[0].contains("non ha risposto entro 3 secondi"), qPrintable(avvisi_[0]));
  QVERIFY2(avvisi_[0].contains("salvato come «" + salvato() + "»"), qPrintable(avvisi_[0]));
  // A second run while the first viewer still hangs: told the same way, after its own bound.
  QVERIFY(disegna(1, 1, v).ok());
  QTRY_COMPARE_WITH_TIMEOUT(avvisi_.size(), 2, 10000);
  b.via.release(2);
  liberati = true;
  // The late answers change nothing.
  QTRY_COMPARE_WITH_TIMEOUT(b.chiamate.loadAcquire(), 2, 3000);
  QTest::qWait(100);
  QCOMPARE(avvisi_.size(), 2);
}

void TestMostraESalva::secondaEsecuzione_sostituisceIlFile() {
  sistema::Visualizzatore v;
  QVERIFY(disegna(1, 1, v).ok());
  const QByteArray primo = leggi_file(cartella_.filePath("intelaiata.jpg"));
  QVERIFY(disegna(2, 0.5, v).ok());
  const QByteArray secondo = leggi_file(cartella_.filePath("intelaiata.jpg"));
  QVERIFY(!secondo.isEmpty());
  QVERIFY(primo != secondo);
  QCOMPARE(QImage::fromData(secondo).size(), QSize(600, 600));
  QVERIFY(ricevitore_.attendi(2));
  QCOMPARE(ricevitore_.aperti().size(), 2);
  QVERIFY(ricevitore_.aperti()[0] != ricevitore_.aperti()[1]);
  QCOMPARE(QDir(cartella_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestMostraESalva::visualizzatoreAssente_salvaEAvvisa() {
  consegna_.imposta_desktop({});  // the offscreen desktop has no viewer
  sistema::Visualizzatore v;
  const sistema::Esito e = disegna(1, 1, v);
  QVERIFY(e.ok());
  QCOMPARE(QImage(cartella_.filePath("intelaiata.jpg")).size(), QSize(600, 600));
  QTRY_COMPARE(avvisi_.size(), 1);
  QVERIFY2(avvisi_[0].contains("nessun visualizzatore") && avvisi_[0].contains("salvato come «" + salvato() + "»"),
           qPrintable(avvisi_[0]));
}

// The viewer's copy cannot even be made (a file where its folder would go):
// the picture is saved all the same, and the outcome itself says it was not shown.
void TestMostraESalva::copiaPerIlVisoreImpossibile_salvaEAvvisaSubito() {
  const QString non_cartella = cartella_.filePath("non-una-cartella");
  QVERIFY(scrivi(non_cartella, "file"));
  sistema::Visualizzatore v(non_cartella);
  const sistema::Esito e = disegna(1, 1, v);
  QVERIFY2(e.ok(), qPrintable(e.errore));
  QVERIFY2(e.avviso.contains("non è stato mostrato") && e.avviso.contains("salvato come «" + salvato() + "»"),
           qPrintable(e.avviso));
  QCOMPARE(QImage(cartella_.filePath("intelaiata.jpg")).size(), QSize(600, 600));
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
}

void TestMostraESalva::carattereMancante_nienteDisegnato() {
  output::FontiDiagramma fonti;
  fonti.file << cartella_.filePath("arial.ttf");
  fonti.famiglie << "Nessun Carattere Simile";
  sistema::Visualizzatore v;
  const sistema::Esito e = disegna(1, 1, v, &fonti);
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.contains("arial.ttf"), qPrintable(e.errore));
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
  QVERIFY(!QFile::exists(cartella_.filePath("intelaiata.jpg")));
}

// The font is looked up on the UI thread and the case is calculated on the
// writer: a case that cannot be drawn still says so before a missing font.
void TestMostraESalva::casoNonDisegnabileSenzaCarattere_diceIlCaso() {
  output::FontiDiagramma fonti;
  fonti.famiglie << "Nessun Carattere Simile";
  output::Tele tele;
  const sistema::Risultato<QString> famiglia = esecuzione::carattere_del_diagramma(fonti);
  QVERIFY(!famiglia);
  const sistema::Risultato<esecuzione::Preparato> caso =
      esecuzione::prepara_con(calc::parametri_della_fondazione(0, 1, 1), famiglia, tele);
  QVERIFY(!caso);
  QCOMPARE(caso.motivo(), QString::fromStdString(calc::messaggio(calc::ErroreCalcolo::PassoNullo)));
  const sistema::Risultato<esecuzione::Preparato> disegnabile =
      esecuzione::prepara_con(calc::parametri_della_fondazione(1, 1, 1), famiglia, tele);
  QVERIFY(!disegnabile);
  QCOMPARE(disegnabile.motivo(), famiglia.motivo());
}

void TestMostraESalva::salvataggioImpossibile_erroreDopoLaVisione() {
  QVERIFY(QDir(cartella_.path()).mkdir("intelaiata.jpg"));
  sistema::Visualizzatore v;
  const sistema::Esito e = disegna(1, 1, v);
  QDir(cartella_.path()).rmdir("intelaiata.jpg");
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.contains("intelaiata.jpg"), qPrintable(e.errore));
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  QTest::qWait(50);
  QVERIFY(avvisi_.isEmpty());  // the viewer took it: nothing more to say
}

// The viewer's late "no answer" comes after a save that failed: the message
// that follows the error must not send the user to a picture that is not there.
void TestMostraESalva::salvataggioImpossibileEVisoreSenzaRisposta_nonDiceSalvato() {
  const auto bloccato = std::make_shared<Bloccato>();
  Bloccato& b = *bloccato;
  consegna_.imposta_desktop([bloccato](const QUrl& u) { return bloccato->apri(u); });
  const auto libera = qScopeGuard([this, &b] {
    b.via.release();
    consegna_.imposta_desktop({});
  });
  consegna_.imposta_attesa(std::chrono::milliseconds(300));
  QVERIFY(QDir(cartella_.path()).mkdir("intelaiata.jpg"));
  sistema::Visualizzatore v;
  const sistema::Esito e = disegna(1, 1, v);
  QDir(cartella_.path()).rmdir("intelaiata.jpg");
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.startsWith("Diagramma non salvato"), qPrintable(e.errore));
  QTRY_COMPARE_WITH_TIMEOUT(avvisi_.size(), 1, 10000);
  QVERIFY2(avvisi_[0].contains("non ha risposto entro 300 millisecondi"), qPrintable(avvisi_[0]));
  QVERIFY2(!avvisi_[0].contains("salvato"), qPrintable(avvisi_[0]));
}

// A viewer opens its copy some time after it was asked, maybe after the
// program has ended: a copy goes only once it is ten minutes old.
void TestMostraESalva::copieDelVisualizzatore_tenuteDieciMinutiAncheDopoLaFine() {
  QTemporaryDir temporanea;
  QString cartella;
  {
    sistema::Visualizzatore v(temporanea.path());
    for (int i = 0; i < 12; ++i) QVERIFY(disegna(1, 1, v).ok());
    QCOMPARE(v.copie().size(), 12);  // far more than a burst of clicks used to keep
    for (const QString& c : v.copie()) QVERIFY2(QFile::exists(c), qPrintable(c));
    QFile vecchia(v.copie().first());
    QVERIFY(vecchia.open(QIODevice::ReadWrite));
    QVERIFY(vecchia.setFileTime(QDateTime::currentDateTime().addSecs(-601), QFileDevice::FileModificationTime));
    vecchia.close();
    QVERIFY(disegna(1, 1, v).ok());
    QVERIFY(!QFile::exists(vecchia.fileName()));
    QCOMPARE(v.copie().size(), 12);
    cartella = v.cartella();
  }
  // The program has ended: its copies stay for the viewers still opening them.
  QCOMPARE(QDir(cartella).entryList({"*.jpg"}, QDir::Files).size(), 12);
  sistema::Visualizzatore::rimuovi_cartelle_orfane(QDir(temporanea.path()));
  QVERIFY(QFileInfo::exists(cartella));
  // A start-up ten minutes later clears them.
  sistema::Visualizzatore::rimuovi_cartelle_orfane(QDir(temporanea.path()), std::chrono::seconds(0));
  QVERIFY(!QFileInfo::exists(cartella));
}

// With BOUSSINESQ_DISEGNO_IN set, the child of scalaEDpiDelloSchermo_stessiByte:
// it only writes the picture there, under its own screen set-up.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dove = qEnvironmentVariable("BOUSSINESQ_DISEGNO_IN");
  if (!dove.isEmpty()) {
    sistema::Visualizzatore v;
    return TestMostraESalva::disegna_in(dove, 1, 1, v, nullptr, {}).ok() ? 0 : 1;
  }
  TestMostraESalva t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}
#include "test_mostra_e_salva.moc"
