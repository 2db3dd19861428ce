// SPDX-License-Identifier: GPL-3.0-or-later
// A path in a message stays on one line where it fits, breaks only after a
// separator where it does not, and is copied exactly as written.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTextLayout>
#include <QtTest>

#include "forms/messaggi.h"
#include "forms/percorsi_interi.h"

namespace {

// The lines `testo` is broken into at `larghezza`, as a word-wrapped label breaks them, marks removed.
QStringList righe(const QString& testo, const QFont& carattere, qreal larghezza) {
  QTextLayout l(testo, carattere);
  QTextOption o;
  o.setWrapMode(QTextOption::WordWrap);
  l.setTextOption(o);
  QStringList fuori;
  l.beginLayout();
  for (QTextLine r = l.createLine(); r.isValid(); r = l.createLine()) {
    r.setLineWidth(larghezza);
    fuori << forms::senza_giunzioni(testo.mid(r.textStart(), r.textLength()));
  }
  l.endLayout();
  return fuori;
}

}  // namespace

class TestPercorsiInteri : public QObject {
  Q_OBJECT

 private slots:
  void percorso_data();
  void percorso();
  void senzaPercorso_testoUguale();
  void messaggio_testoEsatto();
  void copia_senzaSegni();
  void appuntiDiUnAltroProgramma_intatti();
};

void TestPercorsiInteri::percorso_data() {
  QTest::addColumn<QString>("prima");
  QTest::addColumn<QString>("percorso");
  QTest::addColumn<QString>("dopo");
  const QString prima = QStringLiteral("Il file di stampa non è stato creato: impossibile scrivere ");
  QTest::newRow("Windows") << prima << QStringLiteral("C:\\Users\\ingegnere\\Documents\\Boussinesq\\relazione.html")
                           << QStringLiteral(": accesso negato.");
  QTest::newRow("radice di un'unità") << prima << QStringLiteral("T:\\nuovo.html") << QStringLiteral(".");
  QTest::newRow("Linux") << prima << QStringLiteral("/home/ing/Documenti/rel 2.html")
                         << QStringLiteral(": permesso negato.");
  QTest::newRow("rete") << prima << QStringLiteral("\\\\server\\progetti\\2026\\relazione.html") << QString();
}

void TestPercorsiInteri::percorso() {
  QFETCH(QString, prima);
  QFETCH(QString, percorso);
  QFETCH(QString, dopo);
  const QString testo = prima + u'«' + percorso + u'»' + dopo;
  const QFont carattere = QApplication::font();
  const QFontMetricsF m(carattere);
  // Room for the text before it and the path's first few characters, not for the whole path.
  const qreal stretta = m.horizontalAdvance(prima + u'«' + percorso.left(4)) + 1;
  QVERIFY(m.horizontalAdvance(u'«' + percorso + u'»' + dopo.left(1)) < stretta);
  const QString mostrato = forms::con_percorsi_interi(testo, m, stretta);
  QCOMPARE(forms::senza_giunzioni(mostrato), testo);
  const QStringList due = righe(mostrato, carattere, stretta);
  QVERIFY2(due.size() >= 2 && due[0] == prima, qPrintable(due.join(" | ")));
  QVERIFY2(due[1].startsWith(u'«' + percorso + u'»'), qPrintable(due.join(" | ")));

  // Narrower than the path: it breaks only right after a separator (or at a
  // space in it, which Qt always breaks at).
  const qreal strettissima = m.horizontalAdvance(percorso) / 2;
  const QString lungo = forms::con_percorsi_interi(testo, m, strettissima);
  QCOMPARE(forms::senza_giunzioni(lungo), testo);
  const QStringList molte = righe(lungo, carattere, strettissima);
  QCOMPARE(molte.join(QString()), testo);
  const qsizetype inizio = prima.size() + 1;  // the path's first character
  qsizetype fine = 0;
  for (const QString& r : molte) {
    fine += r.size();  // the next line's first character
    if (fine <= inizio || fine >= inizio + percorso.size()) continue;
    const QChar ultimo = testo[fine - 1];
    QVERIFY2(ultimo == u'\\' || ultimo == u'/' || ultimo == u' ', qPrintable(molte.join(" | ")));
  }
  QVERIFY2(molte.size() > 2, qPrintable(molte.join(" | ")));
}

// Quoted names that are not paths (a field's caption, a file's bare name) are left as they are.
void TestPercorsiInteri::senzaPercorso_testoUguale() {
  for (const QString& t :
       {QStringLiteral("«Base fondazione» contiene «1,5»: usare il punto."),
        QStringLiteral("Impossibile salvare «intelaiata.jpg»."), QStringLiteral("« senza fine"), QString()})
    QCOMPARE(forms::con_percorsi_interi(t, QFontMetricsF(QApplication::font()), 50), t);
}

void TestPercorsiInteri::messaggio_testoEsatto() {
  QWidget finestra;
  const QString testo = QStringLiteral("Impossibile scrivere «C:\\Users\\ingegnere\\relazione.html».");
  forms::mostra_errore(&finestra, QStringLiteral("File di stampa non creato"), testo);
  auto* m = finestra.findChild<QMessageBox*>();
  QVERIFY(m);
  QCOMPARE(forms::testo_del_messaggio(m), testo);
  QVERIFY(m->text().contains(QChar(0x2060)));  // the marks are on the screen
  // A path as short as this fits on a message's line: it is not broken at all.
  QVERIFY(!m->text().contains(QChar(0x200B)));
  delete m;
  // One longer than a message's line (at most 500 pixels) breaks after its separators.
  const QString lungo = "Impossibile scrivere «C:\\" + QString("cartella\\").repeated(20) + "relazione.html».";
  forms::mostra_errore(&finestra, QStringLiteral("File di stampa non creato"), lungo);
  m = finestra.findChild<QMessageBox*>();
  QVERIFY(m);
  QCOMPARE(forms::testo_del_messaggio(m), lungo);
  QCOMPARE(m->text().count(QChar(0x200B)), 21);
  delete m;
}

// What is copied from a message, by Ctrl+C or a selection, is its exact text.
// The offscreen platform's clipboard does not say who owns it: run on X11 (su_xvfb.sh).
void TestPercorsiInteri::copia_senzaSegni() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("solo con un vero appunti (X11)");
  QWidget finestra;
  const QString testo = QStringLiteral("Impossibile scrivere «/home/ingegnere/Documenti/relazione.html».");
  forms::mostra_errore(&finestra, QStringLiteral("File di stampa non creato"), testo);
  auto* m = finestra.findChild<QMessageBox*>();
  QVERIFY(m);
  QClipboard* appunti = QApplication::clipboard();
  for (QClipboard::Mode modo : {QClipboard::Clipboard, QClipboard::Selection}) {
    appunti->setText(m->text(), modo);
    QTRY_COMPARE(appunti->text(modo), testo);
  }
  delete m;
}

// What another program put on the clipboard is neither read nor changed,
// whatever it holds. On X11, with xclip as the other program.
void TestPercorsiInteri::appuntiDiUnAltroProgramma_intatti() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("solo con un vero appunti (X11)");
  QWidget finestra;
  forms::mostra_errore(&finestra, QStringLiteral("File di stampa non creato"), QStringLiteral("«/a/b.html»"));
  const QString altrui = QStringLiteral("di un altro\u2060programma");
  QProcess metti;
  metti.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-i"});
  QVERIFY2(metti.waitForStarted(), "xclip");
  metti.write(altrui.toUtf8());
  metti.closeWriteChannel();
  QTRY_VERIFY(metti.state() == QProcess::NotRunning);  // xclip serves it from a child of its own
  QTest::qWait(500);                                   // time for the program to be told the clipboard changed hands
  QProcess leggi;
  leggi.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-o"});
  QTRY_VERIFY(leggi.state() == QProcess::NotRunning);  // the event loop runs: the program may be asked
  QCOMPARE(QString::fromUtf8(leggi.readAllStandardOutput()), altrui);
  delete finestra.findChild<QMessageBox*>();
}

QTEST_MAIN(TestPercorsiInteri)
#include "test_percorsi_interi.moc"
