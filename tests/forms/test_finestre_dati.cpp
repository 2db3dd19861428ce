// SPDX-License-Identifier: GPL-3.0-or-later
// The two input windows as the user sees and types in them: titles, frames,
// grids, fields, keys, names read out, a small screen.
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

#include "output/report.h"
#include "tests/forms/finestre_di_prova.h"

using namespace prova_finestre;

// Opens the general data and foundation windows on the main window and the shared state of the
// base class, then compares what the user meets with fixed expectations. Some tests inspect the
// finished widgets directly, by object name or by grid cell. Others send keys and read back focus,
// selection and report bytes, so they need the window active first and, after a confirm by key,
// the writer waited for before the file is read. Values typed are kept in the state and not in the
// window, which is why one test can still read them after closing it.
class TestFinestreDati : public FinestreDiProva {
  Q_OBJECT

 private slots:
  void finestre_data();
  void finestre();
  void datiGenerali_griglia();
  void datiFondazione_griglia();
  void testoIncollatoLungo_arrivaIntero();
  void invioConferma_escChiudeETieneIValori();
  void campoAlFuoco_scriveSopraIlValore();
  void nomiAccessibili_didascaliaEUnita();
  void schermoPiccolo_finestreDentro();
  // Qt Test pairs a test with the function of the same name plus "_data", so this lends the rows
  // of finestre_data to a second test, which fetches only the `generali` column.
  void apertura_primoCampoConLaTastiera_data() { finestre_data(); }
  void apertura_primoCampoConLaTastiera();
  void messaggio_bloccaOgniFinestraDelProgramma();
};

void TestFinestreDati::finestre_data() {
  // Chooses which of the two functions opens the window; the other three columns are the texts
  // expected in it.
  QTest::addColumn<bool>("generali");
  QTest::addColumn<QString>("titolo");
  QTest::addColumn<QString>("cornice");
  QTest::addColumn<QString>("pulsante");
  // The runs of spaces are part of the title: 25 characters of text, 93 spaces, 12 characters and
  // 8 trailing spaces make the 138 checked in finestre(). The other title gives 27 + 95 + 12 + 8 =
  // 142.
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
  // Counts the title apart from its text, so that a change in the padding shows as a number and
  // not as two strings that look alike in the log.
  QCOMPARE(w->windowTitle().size(), generali ? 138 : 142);
  QCOMPARE(w->size(), QSize(1300, 420));
  QCOMPARE(w->parentWidget(), root_.get());
  // A widget with a parent is normally drawn inside it; this one must be owned by the main window
  // and still be a window of its own.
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
  // A group box hands its font down to its children unless they set their own, so Arial 9 would
  // reach the fields and the button if nothing stopped it.
  for (QWidget* f : figli) {
    QCOMPARE(f->font().family(), predefinito.family());
    QCOMPARE(f->font().pointSizeF(), predefinito.pointSizeF());
  }
}

void TestFinestreDati::datiGenerali_griglia() {
  QWidget* w = forms::Dati_Generali(root_.get(), *stato_);
  auto* g = qobject_cast<QGridLayout*>(w->findChild<QGroupBox*>("cornice")->layout());
  // One record for each row that has a field: grid row, caption with its padding, text at opening,
  // field width in average characters, and whether the row has the orange look.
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
    // Comparing two booleans tests both directions: rows 2 to 4 must be sunken, and row 1 must not
    // be. The yellow background and the centring below are checked in the same way.
    QCOMPARE(l->frameShadow() == QFrame::Sunken, r.arancio);
    if (r.arancio)
      QCOMPARE(l->palette().color(QPalette::Window), QColor(255, 165, 0));
    else
      QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    auto* e = qobject_cast<QLineEdit*>(g->itemAtPosition(r.riga, 1)->widget());
    QCOMPARE(e->text(), QString(r.iniziale));
    // The width depends on the font, so it is measured in average characters, with 12 pixels
    // either way for the field's frame and margins. With a 7 pixel average, 30 characters give
    // 210, and 198 to 222 passes.
    QVERIFY(qAbs(e->width() - e->fontMetrics().averageCharWidth() * r.caratteri) <= 12);
    QCOMPARE(e->palette().color(QPalette::Base) == QColor(255, 255, 0), r.arancio);
    QCOMPARE(bool(g->itemAtPosition(r.riga, 1)->alignment() & Qt::AlignHCenter), r.arancio);
  }
  // itemAtPosition gives null for a cell that holds nothing. The rows in the next loop differ:
  // they hold a label with no text.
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
  // The three inputs sit in rows 5, 6 and 7, with the caption in column 0, the unit in column 1
  // and the field in column 2.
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

void TestFinestreDati::testoIncollatoLungo_arrivaIntero() {
  QWidget* g = generali("rel");
  // 1 << 20 is 1,048,576 characters, far beyond the 32,767 a QLineEdit accepts by default. With
  // that limit left in place setText would cut the text, and the size comparison would fail.
  const QString lungo(1 << 20, QLatin1Char('x'));  // 1 MB pasted into OGGETTO
  campo(g, "enter3")->setText(lungo);
  QCOMPARE(campo(g, "enter3")->text().size(), lungo.size());
  conferma(g);
  QCOMPARE(messaggio(g), QString());
  QVERIFY(leggi_file(file("rel.html")).contains(lungo.toUtf8()));
}

void TestFinestreDati::invioConferma_escChiudeETieneIValori() {
  conferma(generali("rel"));
  // A guarded pointer, because Escape at the end destroys the window and the test has to see that
  // happen.
  QPointer<QWidget> f = fondazione("1", "1", "1");
  f->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f));
  QTest::keyClick(campo(f, "entra2"), Qt::Key_Return);
  // The key only starts the run and the writer finishes it; without this wait the file could be
  // read before the results are in it.
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati());
  auto* b = f->findChild<QPushButton*>("conferma");
  // Return was pressed in a field, Enter is now pressed on the button itself. Each must add
  // exactly one block of results, so a key handled twice would show as one block too many.
  b->setFocus(Qt::TabFocusReason);
  QTest::keyClick(b, Qt::Key_Enter);
  stato_->scrivano.attendi();
  QCOMPARE(leggi_file(file("rel.html")), intestazione() + risultati() + risultati());
  QTest::keyClick(f, Qt::Key_Escape);
  // Closing destroys the window later, from the event loop, hence the retrying check.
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
  // The keys go in without clearing the field. Were "0.0" not selected, the "2" would be added to
  // it, giving for example "0.02".
  QTest::keyClicks(base, "2");
  QCOMPARE(base->text(), QString("2"));
  // Sent to the window and not to the field: QWidget answers Tab by moving the focus on from
  // whichever child has it.
  QTest::keyClick(f, Qt::Key_Tab);
  QTRY_COMPARE(QApplication::focusWidget(), amm);  // tab order follows the rows
  QTRY_COMPARE(amm->selectedText(), QString("0.0"));
  QTest::keyClicks(amm, "1.5");
  QCOMPARE(amm->text(), QString("1.5"));
}

void TestFinestreDati::nomiAccessibili_didascaliaEUnita() {
  QWidget* f = fondazione("1", "1", "1");
  // The spoken name joins caption and unit without their padding and without the unit's full stop:
  // "Base fondazione    " and "m.        " become "Base fondazione, m".
  QCOMPARE(campo(f, "entra0")->accessibleName(), QString("Base fondazione, m"));
  QCOMPARE(campo(f, "entra2")->accessibleName(), QString("Tensione di esercizio, kg/cmq"));
  QCOMPARE(f->findChild<QPushButton*>("conferma")->accessibleName(), QString("CONFERMA E STAMPA RISULTATI"));
  QWidget* g = generali("rel");
  QCOMPARE(campo(g, "enter1")->accessibleName(), QString("CALCOLISTA"));
  // simplified() reduces each run of spaces to one and trims the ends, so the title's long padding
  // stays out of the name.
  QCOMPARE(g->accessibleName(), forms::kTitoloDatiGenerali.simplified());
}

void TestFinestreDati::schermoPiccolo_finestreDentro() {
  const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
  // The windows ask for 1300 pixels in width, so a screen at least that wide would not put them to
  // the test.
  if (schermo.width() >= 1300) QSKIP("run on a screen narrower than the windows (test_finestre_dati_schermo_piccolo)");
  // Both windows are opened before the first pass of the loop, so each has to be activated in turn
  // before it can receive keys.
  for (QWidget* w : {generali("rel"), fondazione("1", "1", "1")}) {
    QVERIFY2(schermo.contains(w->frameGeometry()) || schermo.contains(w->geometry()),
             qPrintable(QString("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    // Everything in the frame can still be reached: Tab goes through every
    // field and the button, and each is in sight once it has the keyboard.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QList<QWidget*> da_raggiungere;
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) da_raggiungere << e;
    da_raggiungere << w->findChild<QPushButton*>("conferma");
    da_raggiungere.first()->setFocus(Qt::TabFocusReason);
    // Two full rounds at most: five targets allow ten Tabs, four allow eight. The limit ends the
    // loop if Tab keeps circling past a widget that it never reaches.
    const int giri = 2 * int(da_raggiungere.size());
    for (int i = 0; i < giri && !da_raggiungere.isEmpty(); ++i) {
      QWidget* f = QApplication::focusWidget();
      QVERIFY(f);
      // Lets the scrolling caused by the last change of focus take place before positions are
      // measured.
      QApplication::processEvents();
      // A field is in sight where its text cursor is (the scroll area brings
      // that into view, as it does for anyone typing); the button whole.
      const QRect visto = qobject_cast<QLineEdit*>(f)
                              ? QRect(f->mapTo(w, f->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()),
                                      f->inputMethodQuery(Qt::ImCursorRectangle).toRect().size())
                              : QRect(f->mapTo(w, QPoint(0, 0)), f->size());
      // Both rectangles are in the window's coordinates, so a widget scrolled out of the visible
      // part falls outside and fails here.
      const bool in_vista = w->rect().contains(visto);
      QVERIFY2(in_vista, qPrintable(QString("%1 at %2,%3 %4x%5, window %6x%7")
                                        .arg(f->objectName())
                                        .arg(visto.x())
                                        .arg(visto.y())
                                        .arg(visto.width())
                                        .arg(visto.height())
                                        .arg(w->width())
                                        .arg(w->height())));
      // A focused widget that is not among the targets removes nothing and merely uses up one of
      // the allowed steps.
      da_raggiungere.removeAll(f);
      QTest::keyClick(f, Qt::Key_Tab);
    }
    QVERIFY2(da_raggiungere.isEmpty(), "not reached with Tab");
    w->close();
  }
}

// On any screen (this test runs on the small ones too, where the frame
// scrolls) the first field has the keyboard as the window opens, its text
// selected, and Tab goes through the fields and the button only, in order.
void TestFinestreDati::apertura_primoCampoConLaTastiera() {
  QFETCH(bool, generali);
  root_->show();
  QWidget* w = generali ? forms::Dati_Generali(root_.get(), *stato_) : forms::dati_fondazione(root_.get(), *stato_);
  QVERIFY(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  const QList<QLineEdit*> campi = w->findChildren<QLineEdit*>();
  QCOMPARE(QApplication::focusWidget(), campi.first());
  // In the general data window the first field opens empty, so both sides are empty there; the
  // foundation window is the one that proves the selection, with "0.0".
  QCOMPARE(campi.first()->selectedText(), campi.first()->text());
  QList<QWidget*> attesi(campi.cbegin(), campi.cend());
  // The first field is expected again after the button, which closes the circle. Three fields give
  // five expected stops and four Tabs; any extra stop, such as the scroll area, would shift the
  // list.
  attesi << w->findChild<QPushButton*>("conferma") << campi.first();
  QList<QWidget*> visti{QApplication::focusWidget()};
  for (int i = 1; i < attesi.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visti << QApplication::focusWidget();
  }
  QCOMPARE(visti, attesi);
}

// Slots run in the order the class declares them, so the test defined below this line takes part
// like the others.
QTEST_MAIN(TestFinestreDati)
#include "test_finestre_dati.moc"

// A message over one data window blocks the main window and every other data
// window, though each data window is a window of its own for the desktop.
void TestFinestreDati::messaggio_bloccaOgniFinestraDelProgramma() {
  // Keeps the set of windows blocked at this moment: Qt sends WindowBlocked to a window when a
  // modal one shuts it off, and WindowUnblocked when it is released.
  struct Bloccate : QObject {
    QSet<QObject*> finestre;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::WindowBlocked) finestre << o;
      if (e->type() == QEvent::WindowUnblocked) finestre.remove(o);
      // False lets the event go on to its window, so watching changes nothing in how the windows
      // behave.
      return false;
    }
  } bloccate;
  root_->show();
  QWidget* f = fondazione("1", "1", "1");
  // The empty file name is what makes the confirm below be refused, and so brings up the message.
  QWidget* g = generali("");
  for (QWidget* w : {root_.get(), f, g}) w->installEventFilter(&bloccate);
  conferma(g);
  QTRY_VERIFY(QApplication::activeModalWidget());
  // The window under the message is blocked too, not only the other two.
  QCOMPARE(bloccate.finestre, (QSet<QObject*>{root_.get(), f, g}));
  QVERIFY(messaggio(g).contains("NOME FILE"));
  // Once the message has been read and is gone, all three windows must have been released.
  QTRY_VERIFY(bloccate.finestre.isEmpty());
}
