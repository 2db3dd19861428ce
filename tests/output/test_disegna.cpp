#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/griglia_tensioni.h"
#include "output/disegna.h"
#include "tests/comune/supporto.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

bool vicino(QRgb c, QColor atteso, int tolleranza = 40) {
  return qAbs(qRed(c) - atteso.red()) <= tolleranza && qAbs(qGreen(c) - atteso.green()) <= tolleranza &&
         qAbs(qBlue(c) - atteso.blue()) <= tolleranza;
}

}  // namespace

class TestDisegna : public QObject {
  Q_OBJECT

  Ricevitore ricevitore_;
  QTemporaryDir cartella_;
  output::Consegna consegna_;
  QStringList avvisi_;  // what the step told the user after it had ended

  // The saved picture as messages name it.
  QString salvato() const { return QDir::toNativeSeparators(cartella_.filePath("intelaiata.jpg")); }

  output::Esito disegna(double C, double D, output::Visualizzatore& v, output::FontiDiagramma* fonti = nullptr) {
    const calc::ParametriFondazione p{.C = C, .B = C, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
    const QDir dir(cartella_.path());
    output::FontiDiagramma predefinite = output::FontiDiagramma::predefinite(dir);
    const output::Vetrina vetrina{dir, fonti ? *fonti : predefinite, v, consegna_,
                                  [this](const QString& a) { avvisi_ << a; }};
    return output::disegna_tensioni(calc::calcola_tensioni(p).grid, p, vetrina);
  }

 private slots:
  void init() {
    avvisi_.clear();
    consegna_.imposta_attesa(output::Consegna::kAttesaPredefinita);
    ricevitore_.registra({"file"});
    QFile::remove(cartella_.filePath("intelaiata.jpg"));
  }
  void cleanup() { Ricevitore::rimuovi(); }

  void salvaEMostra_gliStessiByte();
  void visualizzatoreBloccato_ilPassoNonAspetta();
  void pixel_pianoBluSfondoBianco();
  void secondaEsecuzione_sostituisceIlFile();
  void visualizzatoreAssente_salvaEAvvisa();
  void carattereMancante_nienteDisegnato();
  void arialNellaCartella_usato();
  void arialDiWindows_usatoSenzaQuelloDellaCartella();
  void salvataggioImpossibile_erroreDopoLaVisione();
  void teleRiprese_stessiPixelENessunaFiguraTenutaToccata();
  void scalaEDpiDelloSchermo_stessiByte_data();
  void scalaEDpiDelloSchermo_stessiByte();
  void scriviDisegnoPerIlConfronto();
  void copieDelVisualizzatore_tenuteDieciMinutiAncheDopoLaFine();
};

// The picture goes to a file and a report: it must not depend on the screen
// the program happens to run on.
void TestDisegna::scalaEDpiDelloSchermo_stessiByte_data() {
  QTest::addColumn<QStringList>("ambiente");
  QTest::newRow("scala 2") << QStringList{"QT_SCALE_FACTOR=2"};
  QTest::newRow("dpi 192") << QStringList{"QT_FONT_DPI=192"};
  QTest::newRow("scala 1.5 e dpi 144") << QStringList{"QT_SCALE_FACTOR=1.5", "QT_FONT_DPI=144"};
}

void TestDisegna::scalaEDpiDelloSchermo_stessiByte() {
  QFETCH(QStringList, ambiente);
  output::Visualizzatore v;
  QVERIFY(disegna(1, 1, v).ok());
  const QByteArray qui = leggi_file(cartella_.filePath("intelaiata.jpg"));
  QTemporaryDir altra;
  QProcess figlio;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& voce : ambiente) env.insert(voce.section('=', 0, 0), voce.section('=', 1));
  env.insert("BOUSSINESQ_DISEGNO_IN", altra.path());
  figlio.setProcessEnvironment(env);
  figlio.start(QCoreApplication::applicationFilePath(), {"scriviDisegnoPerIlConfronto"});
  QVERIFY(figlio.waitForFinished(60000));
  QCOMPARE(figlio.exitCode(), 0);
  const QByteArray la = leggi_file(QDir(altra.path()).filePath("intelaiata.jpg"));
  QVERIFY(!la.isEmpty());
  QVERIFY2(la == qui, "the picture changed with the screen's scale or DPI");
}

// Run by the test above in a child process with another screen set-up.
void TestDisegna::scriviDisegnoPerIlConfronto() {
  const QString dove = qEnvironmentVariable("BOUSSINESQ_DISEGNO_IN");
  if (dove.isEmpty()) QSKIP("run by scalaEDpiDelloSchermo_stessiByte");
  output::Visualizzatore v;
  const calc::ParametriFondazione p{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(cartella_.path()));
  const output::Vetrina vetrina{QDir(dove), fonti, v, consegna_, {}};
  QVERIFY(output::disegna_tensioni(calc::calcola_tensioni(p).grid, p, vetrina).ok());
}

void TestDisegna::salvaEMostra_gliStessiByte() {
  output::Visualizzatore v;
  const output::Esito e = disegna(1, 1, v);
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
// association that hangs.
struct Bloccato {
  QSemaphore via;
  QAtomicInt chiamate;
  bool apri(const QUrl&) {
    chiamate.fetchAndAddOrdered(1);
    via.acquire();
    return true;
  }
};

void TestDisegna::visualizzatoreBloccato_ilPassoNonAspetta() {
  Bloccato b;
  output::Consegna::imposta_desktop([&b](const QUrl& u) { return b.apri(u); });
  // A failing check returns at once: the blocked hand-offs must not keep the test from ending.
  bool liberati = false;
  const auto libera = qScopeGuard([&b, &liberati] {
    if (!liberati) b.via.release(2);
    output::Consegna::imposta_desktop({});
  });
  // A bound far longer than the step: the step returning well before it shows
  // that it did not wait, whatever the machine's load.
  consegna_.imposta_attesa(std::chrono::milliseconds(3000));
  output::Visualizzatore v;
  QElapsedTimer tempo;
  tempo.start();
  const output::Esito e = disegna(1, 1, v);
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

void TestDisegna::pixel_pianoBluSfondoBianco() {
  output::Visualizzatore v;
  QVERIFY(disegna(1, 1, v).ok());
  QImageReader lettore(cartella_.filePath("intelaiata.jpg"));
  QCOMPARE(lettore.format(), QByteArray("jpeg"));
  const QImage img = lettore.read();
  QCOMPARE(img.size(), QSize(600, 600));
  QVERIFY(!img.hasAlphaChannel());
  // The bearing plane at y = 186.64, width 4, from x = 96.77 to 387.10.
  // The caption's text lies over it between the foundation's edges.
  for (int x = 100; x <= 380; x += 4) {
    if (x > 190 && x < 296) continue;
    QVERIFY2(vicino(img.pixel(x, 186), Qt::blue), qPrintable(QString::number(x)));
  }
  QVERIFY(vicino(img.pixel(92, 186), Qt::white));
  QVERIFY(vicino(img.pixel(392, 186), Qt::white));
  for (QPoint p : {QPoint(5, 5), QPoint(590, 590), QPoint(500, 300), QPoint(20, 400), QPoint(300, 100)})
    QVERIFY2(vicino(img.pixel(p), Qt::white, 8), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
  // Some text was drawn: dark-blue-ish pixels in the first value's box.
  int blu = 0;
  for (int y = 215; y < 228; ++y)
    for (int x = 97; x < 125; ++x) blu += vicino(img.pixel(x, y), Qt::blue, 90) ? 1 : 0;
  QVERIFY(blu > 5);
}

void TestDisegna::secondaEsecuzione_sostituisceIlFile() {
  output::Visualizzatore v;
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

void TestDisegna::visualizzatoreAssente_salvaEAvvisa() {
  cleanup();  // the offscreen desktop has no viewer
  output::Visualizzatore v;
  const output::Esito e = disegna(1, 1, v);
  QVERIFY(e.ok());
  QCOMPARE(QImage(cartella_.filePath("intelaiata.jpg")).size(), QSize(600, 600));
  QTRY_COMPARE(avvisi_.size(), 1);
  QVERIFY2(avvisi_[0].contains("nessun visualizzatore") && avvisi_[0].contains("salvato come «" + salvato() + "»"),
           qPrintable(avvisi_[0]));
}

void TestDisegna::carattereMancante_nienteDisegnato() {
  output::FontiDiagramma fonti;
  fonti.file << cartella_.filePath("arial.ttf");
  fonti.famiglie << "Nessun Carattere Simile";
  output::Visualizzatore v;
  const output::Esito e = disegna(1, 1, v, &fonti);
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.contains("arial.ttf"), qPrintable(e.errore));
  QVERIFY(!ricevitore_.attendi(1, 200));  // nothing handed over
  QVERIFY(!QFile::exists(cartella_.filePath("intelaiata.jpg")));
}

void TestDisegna::arialNellaCartella_usato() {
  QTemporaryDir altra;
  const QString sostituto = CARATTERE_SERIF;
  if (!QFile::exists(sostituto)) QSKIP("fonts-liberation2 not installed");
  QVERIFY(QFile::copy(sostituto, altra.filePath("arial.ttf")));
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(altra.path()));
  const output::EsitoFont f = output::trova_font(fonti);
  QVERIFY(f.ok());
  QCOMPARE(f.famiglia, QString("Liberation Serif"));  // the file wins over the installed fonts
}

void TestDisegna::arialDiWindows_usatoSenzaQuelloDellaCartella() {
#ifndef Q_OS_WIN
  QSKIP("%WINDIR%\\Fonts is where Windows keeps Arial");
#else
  // The test prefix has Liberation Sans as C:\windows\Fonts\arial.ttf, as a
  // Windows machine has Arial there.
  QTemporaryDir vuota;
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(vuota.path()));
  const QString arial = QDir(qEnvironmentVariable("WINDIR")).absoluteFilePath("Fonts/arial.ttf");
  QVERIFY2(QFile::exists(arial), qPrintable(arial));
  QCOMPARE(fonti.file.value(1), arial);
  QCOMPARE(fonti.file.count(arial), 1);
  fonti.famiglie.clear();  // only the file may answer
  const output::EsitoFont f = output::trova_font(fonti);
  QVERIFY2(f.ok(), qPrintable(f.errore));
  QCOMPARE(f.famiglia, QString("Liberation Sans"));
#endif
}

void TestDisegna::salvataggioImpossibile_erroreDopoLaVisione() {
  QVERIFY(QDir(cartella_.path()).mkdir("intelaiata.jpg"));
  output::Visualizzatore v;
  const output::Esito e = disegna(1, 1, v);
  QDir(cartella_.path()).rmdir("intelaiata.jpg");
  QVERIFY(!e.ok());
  QVERIFY2(e.errore.contains("intelaiata.jpg"), qPrintable(e.errore));
  QVERIFY(ricevitore_.attendi(1));
  QCOMPARE(ricevitore_.aperti().size(), 1);
  QTest::qWait(50);
  QVERIFY(avvisi_.isEmpty());  // the viewer took it: nothing more to say
}

void TestDisegna::teleRiprese_stessiPixelENessunaFiguraTenutaToccata() {
  auto composto = [](double C, double D) {
    const calc::ParametriFondazione p{.C = C, .B = C, .D = D, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
    return output::componi_diagramma(calc::calcola_tensioni(p).grid, p).disegno;
  };
  const output::Disegno a = composto(1, 1);
  const output::Disegno b = composto(2, 0.5);
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(QDir(cartella_.path()));
  const QString famiglia = output::trova_font(fonti).famiglia;
  const QImage atteso_a = output::dipingi(a, famiglia);
  const QImage atteso_b = output::dipingi(b, famiglia);
  QVERIFY(atteso_a != atteso_b);

  output::Tele tele;
  QImage prima = output::dipingi(a, famiglia, &tele);
  const uchar* memoria = prima.constBits();
  prima = QImage();
  // Given back, the memory is painted again, and nothing of the earlier picture shows.
  const QImage seconda = output::dipingi(b, famiglia, &tele);
  QCOMPARE(seconda.constBits(), memoria);
  QCOMPARE(seconda, atteso_b);
  // A picture still held (the writer encoding it) is not painted over by the next run.
  const QImage terza = output::dipingi(a, famiglia, &tele);
  QVERIFY(terza.constBits() != memoria);
  QCOMPARE(terza, atteso_a);
  QCOMPARE(seconda, atteso_b);

  // A picture may outlive the Tele that gave it (the writer's last job at exit).
  QImage ultima;
  {
    output::Tele breve;
    ultima = output::dipingi(a, famiglia, &breve);
  }
  QCOMPARE(ultima, atteso_a);
  ultima = QImage();

#ifdef Q_OS_LINUX
  // A child started by fork() does not get the memory: if it did, the program's
  // own pages would be write-protected, and each paid for on the next painting.
  const QImage tela = tele.prendi();
  const pid_t figlio = fork();
  if (figlio == 0) {
    unsigned char residente = 0;
    _exit(mincore(const_cast<uchar*>(tela.constBits()), 4096, &residente) == -1 && errno == ENOMEM ? 0 : 1);
  }
  int uscita = 0;
  QCOMPARE(waitpid(figlio, &uscita, 0), figlio);
  QVERIFY2(WIFEXITED(uscita) && WEXITSTATUS(uscita) == 0, "the child has the picture's memory");
#endif
}

// A viewer opens its copy some time after it was asked, maybe after the
// program has ended: a copy goes only once it is ten minutes old.
void TestDisegna::copieDelVisualizzatore_tenuteDieciMinutiAncheDopoLaFine() {
  QTemporaryDir temporanea;
  QString cartella;
  {
    output::Visualizzatore v(temporanea.path());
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
  output::Visualizzatore::rimuovi_cartelle_orfane(QDir(temporanea.path()));
  QVERIFY(QFileInfo::exists(cartella));
  // A start-up ten minutes later clears them.
  output::Visualizzatore::rimuovi_cartelle_orfane(QDir(temporanea.path()), std::chrono::seconds(0));
  QVERIFY(!QFileInfo::exists(cartella));
}

QTEST_MAIN(TestDisegna)
#include "test_disegna.moc"
