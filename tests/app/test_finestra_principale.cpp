// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include "app/finestra_principale.h"
#include "app/logo.h"
#include "app/testo_eliso.h"
#include "forms/finestre_dati.h"
#include "forms/stato.h"
#include "tests/comune/calcolo.h"
#include "tests/comune/voci_menu.h"

// Checks the main window as its user meets it: title, menus, start screen, status bar, keyboard
// access, placing of the data windows and ways of closing. Apart from the decoding of the logo,
// each test builds its own Stato over a temporary folder and then its own window, in that order,
// so that the Stato outlives the window. Several tests share cartella_, which has to stay empty
// because normeMuratura_nonFaNulla counts its entries; the tests that write result files make a
// folder of their own. Qt Test runs the slots in the order declared and calls a test once for each
// row of its _data twin.
class TestFinestraPrincipale : public QObject {
  Q_OBJECT

  QTemporaryDir cartella_;

 private slots:
  void titolo_eMassimizzata();
  void barraDiStato_cartellaEUltimaScrittura();
  void avvisoLungo_elisoNelMezzo_restaFinoAllaProssimaScrittura();
  void logo_unaFiguraConUnNome();
  void primoSeparatoreDiFondazioni_sottoIlBordo();
  void menu_data();
  void menu();
  void schermoIniziale_data();
  void schermoIniziale();
  void righeVuote_nonOccupanoSpazio();
  void logo_gif68x59();
  void uscitaChiudeTutto_data();
  void uscitaChiudeTutto();
  void chiusuraDallaBarra_distruggeLaFinestra();
  void normeMuratura_nonFaNulla();
  void finestreDati_nonCopronoIlMenuNeSiSovrappongono();
  void caratteriOttenuti_sansComeSuWindows();
  void menuDallaTastiera_f10ApreIlPrimo_altLoEvidenzia();
};

void TestFinestraPrincipale::titolo_eMassimizzata() {
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  const QString t = w.windowTitle();
  // The parts add up to 5 + 53 + 96 + 12 + 8 = 174. Checking the length first turns a lost blank
  // into a plain number, where two long strings would look alike.
  QCOMPARE(t.size(), 174);
  QCOMPARE(t, QString(5, ' ') + "--> CALCOLO DISTRIBUZIONE TENSIONI SECONDO BOUSSINESQ" + QString(96, ' ') +
                  "Zelmoro s.t." + QString(8, ' '));
  // The window has not been shown here, so the maximised flag must already be set by the
  // constructor. The state is a set of flags, hence the bit test and not an equality.
  QVERIFY(w.windowState() & Qt::WindowMaximized);
}

// One row per cascade: its caption and its entries in order; "-" is a
// separator and a leading "!" marks a disabled entry.
void TestFinestraPrincipale::menu_data() {
  QTest::addColumn<QString>("titolo");
  QTest::addColumn<QStringList>("voci");
  // The padding blanks are part of the caption, since menu() finds the cascade by its exact text.
  // A blank at the end of an entry counts in the same way.
  QTest::newRow("Dati Generali")
      << QString("Dati Generali" + QString(27, ' '))
      << QStringList{"Inserimento Dati", "-", "!Azioni neve e vento ", "!Parametri sismici", "Close", "-", "Exit"};
  QTest::newRow("Fondazioni") << QString("    Fondazioni     ") << QStringList{"-", "Dati Fondazione", "-", "Exit"};
  QTest::newRow("INTERNET") << QString("     INTERNET     ")
                            << QStringList{"www.zelmoro-st.example calcoli strutturali", "R A I", "Canale 5",
                                           "TV 2000"};
  QTest::newRow("Normativa") << QString("Normativa Regione Sicilia")
                             << QStringList{"Legge 10 Agosto 2016", "L.R. 28 Dicembre 2004 n. 17",
                                            "DPR 380/2001 art. 64-93-947"};
  QTest::newRow("NORME SISMICHE") << QString("    NORME SISMICHE     ")
                                  << QStringList{"Decreto 17.01.2018  NORME SISMICHE",
                                                 "!CIRCOLARE 617-2009",
                                                 "D.M. 16.01.1996 Norme Tecniche",
                                                 "Legge 2 Febbraio 1974 n. 64",
                                                 "LEGGE 5.Novembre.1971 n. 1086",
                                                 "-",
                                                 "NORME MURATURA",
                                                 "D.M.LL.PP. del 20_11_1987 MURATURE"};
}

// Turns the live cascade into a list in the notation of the table and compares the two lists
// whole, so a moved, added, missing, enabled or disabled entry fails the row.
void TestFinestraPrincipale::menu() {
  QFETCH(QString, titolo);
  QFETCH(QStringList, voci);
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  const QList<QAction*> cascate = w.menuBar()->actions();
  // Five is also the number of rows in menu_data, so a new cascade fails here until it gets a row
  // of its own.
  QCOMPARE(cascate.size(), 5);
  QMenu* m = nullptr;
  for (QAction* c : cascate)
    if (c->text() == titolo) m = c->menu();
  // QVERIFY2 returns from the test when no caption matched, which keeps the lines below from using
  // a null menu. The quotes in the message make padding blanks visible.
  QVERIFY2(m, qPrintable("cascade not found: '" + titolo + "'"));
  QVERIFY(!m->isTearOffEnabled());
  QStringList trovate;
  for (QAction* a : m->actions())
    trovate << (a->isSeparator() ? QString("-") : (a->isEnabled() ? "" : "!") + a->text());
  QCOMPARE(trovate, voci);
}

void TestFinestraPrincipale::schermoIniziale_data() {
  // The first column is the row in the start screen's grid. A size of 0 points marks a spacer, for
  // which schermoIniziale checks the text and the alignment but not the font or the colour.
  QTest::addColumn<int>("riga");
  QTest::addColumn<QString>("testo");
  QTest::addColumn<int>("punti");
  QTest::addColumn<bool>("corsivo");
  QTest::addColumn<bool>("blu");
  QTest::addColumn<bool>("centrato");
  QTest::newRow("12") << 12 << "  Calcolo della distribuzione di tensioni " << 25 << true << true << true;
  QTest::newRow("14") << 14 << "     secondo la teoria di Boussinesq  " << 25 << true << true << true;
  QTest::newRow("17") << 17 << "  Il programma calcola e stampa la distribuzione delle tensioni " << 10 << false
                      << false << false;
  QTest::newRow("18") << 18 << "  trasmesse dal piano di posa delle fondazioni. " << 10 << false << false << false;
  // "creto" (for "creato") is the start screen's fixed text, kept as it is written.
  QTest::newRow("20") << 20 << "  All'interno della cartella viene creto un file di stampa del nome: nomefile.html "
                      << 10 << false << false << false;
  QTest::newRow("21") << 21 << QString::fromUtf8("  che può essere stampato con una stampante virtuale pdf") << 10
                      << false << false << false;
  // Between 8 and 21 only rows 9 and 13 have no entry: 9 holds the picture, in column 1, and 13
  // must take no height, as righeVuote_nonOccupanoSpazio checks.
  for (int r : {8, 10, 11, 15, 16, 19})
    QTest::newRow(qPrintable(QString("spacer %1").arg(r))) << r << "" << 0 << false << false << false;
}

void TestFinestraPrincipale::schermoIniziale() {
  QFETCH(int, riga);
  QFETCH(QString, testo);
  QFETCH(int, punti);
  QFETCH(bool, corsivo);
  QFETCH(bool, blu);
  QFETCH(bool, centrato);
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  auto* griglia = qobject_cast<QGridLayout*>(w.centralWidget()->layout());
  QVERIFY(griglia);
  // The layout item is kept as well as its label, because the placing within the cell belongs to
  // the item and not to the widget.
  QLayoutItem* elemento = griglia->itemAtPosition(riga, 0);
  QVERIFY(elemento);
  auto* l = qobject_cast<QLabel*>(elemento->widget());
  QVERIFY(l);
  QCOMPARE(l->text(), testo);
  // Both flags are checked, since an item with no horizontal flag at all would pass the first line
  // for a left-hand row and fail only on the second.
  QCOMPARE(bool(elemento->alignment() & Qt::AlignHCenter), centrato);
  QCOMPARE(bool(elemento->alignment() & Qt::AlignLeft), !centrato);
  if (punti > 0) {
    // font() gives the face the label asks for, so this holds even on a machine without Arial; the
    // face it really gets is the matter of caratteriOttenuti_sansComeSuWindows.
    QCOMPARE(l->font().family(), QString("Arial"));
    QCOMPARE(l->font().pointSize(), punti);
    QCOMPARE(l->font().italic(), corsivo);
    // The result of the comparison is itself compared with blu, so a row that should not be blue
    // fails when it is.
    QCOMPARE(l->palette().color(QPalette::WindowText) == QColor(0, 0, 255), blu);
  }
}

void TestFinestraPrincipale::righeVuote_nonOccupanoSpazio() {
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  w.show();
  // Cell and widget geometry is settled only when the layout has run, so the window is shown
  // before anything is measured.
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  auto* griglia = qobject_cast<QGridLayout*>(w.centralWidget()->layout());
  for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 13}) QCOMPARE(griglia->cellRect(r, 0).height() > 0, false);
  // The first thing under the menu bar is the spacer of row 8.
  QCOMPARE(griglia->itemAtPosition(8, 0)->widget()->geometry().top(), 0);
  QWidget* titolo1 = griglia->itemAtPosition(12, 0)->widget();
  QWidget* titolo2 = griglia->itemAtPosition(14, 0)->widget();
  // Row 13 lies between the two titles. Their tops must be exactly one row 12 apart, so neither
  // row 13 nor a gap between rows may add a pixel.
  QCOMPARE(titolo2->geometry().top() - titolo1->geometry().top(), griglia->cellRect(12, 0).height());
  // The picture stands just right of the text column, one row above the spacers.
  auto* immagine = qobject_cast<QLabel*>(griglia->itemAtPosition(9, 1)->widget());
  QVERIFY(immagine);
  QCOMPARE(immagine->pixmap().size(), QSize(68, 59));
  QVERIFY(griglia->cellRect(9, 1).left() >= titolo1->geometry().right());
}

void TestFinestraPrincipale::logo_gif68x59() {
  const QByteArray testo(app::LOGO1);
  const QList<QByteArray> righe = testo.trimmed().split('\n');
  // The last line is left out because it may be shorter. A full line of 76 characters carries 76 /
  // 4 * 3 = 57 bytes. The trimming above keeps a line break at either end from counting as an
  // empty line.
  for (int i = 0; i + 1 < righe.size(); ++i) QCOMPARE(righe[i].size(), 76);
  // By default fromBase64 skips characters outside its alphabet, so the line breaks can stay in
  // the text it is given.
  const QByteArray gif = QByteArray::fromBase64(testo);
  // The signature is checked on the raw bytes, since the pixmap below would have the right size
  // from another image format too.
  QVERIFY(gif.startsWith("GIF89a"));
  const QPixmap logo = app::decodifica_logo();
  QCOMPARE(logo.size(), QSize(68, 59));
}

void TestFinestraPrincipale::uscitaChiudeTutto_data() {
  // The number is the cascade's place in the menu bar. It is needed because "Exit" stands in both
  // the first and the second cascade, and each has to close everything.
  QTest::addColumn<int>("cascata");
  QTest::addColumn<QString>("voce");
  QTest::newRow("Close") << 0 << "Close";
  QTest::newRow("Exit primo") << 0 << "Exit";
  QTest::newRow("Exit Fondazioni") << 1 << "Exit";
}

void TestFinestraPrincipale::uscitaChiudeTutto() {
  QFETCH(int, cascata);
  QFETCH(QString, voce);
  forms::Stato stato(QDir(cartella_.path()));
  // The window lives on the heap because WA_DeleteOnClose will delete it, which would be an error
  // for one on the stack. QPointer turns null when its object is destroyed, and that is how the
  // test sees the end of it.
  QPointer<app::FinestraPrincipale> w = new app::FinestraPrincipale(stato);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  ATTIVA_VOCE(w->menuBar(), 0, "Inserimento Dati");
  ATTIVA_VOCE(w->menuBar(), 1, "Dati Fondazione");
  QList<QPointer<QWidget>> figlie;
  // findChildren goes down the whole tree and the cascades are windows too, so menus are filtered
  // out. What remains must be the two data windows just opened.
  for (QWidget* f : w->findChildren<QWidget*>())
    if (f->isWindow() && !qobject_cast<QMenu*>(f)) figlie << f;
  QCOMPARE(figlie.size(), 2);
  ATTIVA_VOCE(w->menuBar(), cascata, voce);
  // Deletion on close is put off to the event loop, so the check is repeated while events run; a
  // plain QVERIFY could look too early.
  QTRY_VERIFY(w.isNull());
  // The data windows must go with the main one. The guarded pointers were taken while the windows
  // were alive, so they can be asked now without touching freed memory.
  for (const auto& f : figlie) QVERIFY(f.isNull());
}

void TestFinestraPrincipale::chiusuraDallaBarra_distruggeLaFinestra() {
  forms::Stato stato(QDir(cartella_.path()));
  QPointer<app::FinestraPrincipale> w = new app::FinestraPrincipale(stato);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  QCloseEvent evento;
  // The event goes to the native window's handle and not to the widget, the way a close from the
  // title bar arrives. The handle is null until the widget has a native window, so the window is
  // shown first.
  QCoreApplication::sendEvent(w->windowHandle(), &evento);
  QTRY_VERIFY(w.isNull());
}

void TestFinestraPrincipale::normeMuratura_nonFaNulla() {
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  w.show();
  // Counted after show() and before the entry is chosen, so that the main window and its menus are
  // in both counts and only something the entry opens can change the number.
  const qsizetype finestre = QApplication::topLevelWidgets().size();
  ATTIVA_VOCE(w.menuBar(), 4, "NORME MURATURA");
  // Gives work the entry may have queued a chance to run; without it, a window opened a moment
  // later would go unnoticed.
  QCoreApplication::processEvents();
  QVERIFY(w.isVisible());
  QCOMPARE(QApplication::topLevelWidgets().size(), finestre);
  QVERIFY(!stato.dati);
  // The folder is shared, so this also needs the tests that ran before to have left nothing in it.
  QCOMPARE(QDir(cartella_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

void TestFinestraPrincipale::barraDiStato_cartellaEUltimaScrittura() {
  // A folder of its own, because this test writes rel.html and its companions, and cartella_ must
  // stay empty.
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale w(stato);
  auto* etichetta = w.statusBar()->findChild<QLabel*>("cartella");
  QVERIFY(etichetta);
  QCOMPARE(etichetta->text(), "Cartella di lavoro: " + QDir::toNativeSeparators(QDir(cartella.path()).absolutePath()));
  QVERIFY(w.minimumWidth() >= w.menuBar()->sizeHint().width());  // all five menus, un-maximised too
  ATTIVA_VOCE(w.menuBar(), 0, "Inserimento Dati");
  QWidget* g = nullptr;
  // The data window is looked for among the top-level widgets by its title, and QVERIFY stops the
  // test if it is not there before its fields are used.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowTitle() == forms::kTitoloDatiGenerali) g = t;
  QVERIFY(g);
  // The name is typed without an extension, while the notice speaks of rel.html: the program adds
  // it.
  g->findChild<QLineEdit*>("enter0")->setText("rel");
  g->findChild<QPushButton*>("conferma")->click();
  // testo() is the whole notice and mostrato() what is drawn of it, so this comparison does not
  // depend on the width of the window.
  QCOMPARE(w.statusBar()->findChild<app::TestoEliso*>("notifica")->testo(),
           QString("Intestazione scritta in rel.html"));
  // Started afresh over results: the status bar says where they were kept.
  ATTIVA_VOCE(w.menuBar(), 1, "Dati Fondazione");
  QWidget* f = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->windowTitle() == forms::kTitoloDatiFondazione) f = t;
  QVERIFY(f);
  f->findChild<QLineEdit*>("entra0")->setText("1");
  f->findChild<QLineEdit*>("entra1")->setText("1");
  f->findChild<QLineEdit*>("entra2")->setText("1");
  f->findChild<QPushButton*>("conferma")->click();
  // Waits for the writing to end before the notice is read, as the text expected next names the
  // finished files.
  stato.scrivano.attendi();
  QCOMPARE(w.statusBar()->findChild<app::TestoEliso*>("notifica")->testo(),
           QString("Risultati aggiunti a rel.html, diagramma salvato come intelaiata.jpg"));
  // The same header is confirmed again, now over a file with results in it. The first time there
  // was nothing to keep, so the notice had no second sentence.
  g->findChild<QPushButton*>("conferma")->click();
  QCOMPARE(w.statusBar()->findChild<app::TestoEliso*>("notifica")->testo(),
           QString("Intestazione scritta in rel.html. I risultati precedenti sono stati conservati in rel.html.bak."));
  // Looks for the file itself, since the notice alone would not prove that the copy was made.
  QVERIFY(QFile::exists(cartella.filePath("rel.html.bak")));
}

// A long NOME FILE's ".bak" notice at 1600 pixels: its start and its end in
// sight, the whole text in its tooltip, and there until the next write.
void TestFinestraPrincipale::avvisoLungo_elisoNelMezzo_restaFinoAllaProssimaScrittura() {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale w(stato);
  // The window starts maximised, so that state is cleared first for the size asked on the next
  // line to hold.
  w.setWindowState(Qt::WindowNoState);
  w.resize(1600, 900);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // The name comes twice in the notice, which makes 24 + 150 + 55 + 150 + 10 = 389 characters. In
  // 1600 pixels that leaves about 4 for each, too few to show it whole.
  const QString nome = QString(150, QChar('n'));
  intestazione_calcolo_e_copia(&w, stato, nome);

  auto* avviso = w.statusBar()->findChild<app::TestoEliso*>("notifica");
  auto* dove = w.statusBar()->findChild<QLabel*>("cartella");
  QVERIFY(avviso && dove);
  const QString intero = "Intestazione scritta in " + nome + ".html. I risultati precedenti sono stati conservati in " +
                         nome + ".html.bak.";
  QCOMPARE(avviso->testo(), intero);
  QCOMPARE(avviso->toolTip(), intero);
  // The long text must not force the window wider: if it raised the minimum width, the window
  // would have grown past 1600.
  QCOMPARE(w.width(), 1600);
  const QString visto = avviso->mostrato();
  // U+2026 is the ellipsis character, the sign that the text was cut; the next check, on both
  // ends, puts the cut in the middle.
  QVERIFY2(visto != intero && visto.contains(QChar(0x2026)), qPrintable(visto));
  QVERIFY2(visto.startsWith("Intestazione scritta in ") && visto.endsWith(".html.bak."), qPrintable(visto));
  // Measured with the widget's own font, the shortened text has to fit its space, or the end would
  // be clipped although it is in the string.
  QVERIFY(avviso->fontMetrics().horizontalAdvance(visto) <= avviso->contentsRect().width());
  QVERIFY(avviso->geometry().right() < dove->geometry().left());  // the folder stays in sight beside it
  QTest::qWait(8500);                                             // longer than a status bar's notice used to last
  QCOMPARE(avviso->testo(), intero);
  QCOMPARE(avviso->mostrato(), visto);
}

// A screen reader meets the start screen's picture as a picture, and is told what it shows.
void TestFinestraPrincipale::logo_unaFiguraConUnNome() {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale w(stato);
  QLabel* logo = nullptr;
  // The picture is the label that has a pixmap; for the text labels pixmap() is null.
  for (QLabel* l : w.centralWidget()->findChildren<QLabel*>())
    if (!l->pixmap().isNull()) logo = l;
  QVERIFY(logo);
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(logo);
  QCOMPARE(i->role(), QAccessible::Graphic);
  // A label showing a picture has no text that could serve as its name, so the window must give it
  // one.
  QCOMPARE(i->text(QAccessible::Name), QString("Bulbi delle tensioni sotto una fondazione nastriforme"));
}

// The separator that opens "Fondazioni" stands apart from the popup's border, as a line of its own.
void TestFinestraPrincipale::primoSeparatoreDiFondazioni_sottoIlBordo() {
  QTemporaryDir cartella;
  forms::Stato stato{QDir(cartella.path())};
  app::FinestraPrincipale w(stato);
  QMenu* m = w.menuBar()->actions().value(1)->menu();
  // value(0) gives null for an empty list, so the chain stops before the index that would need an
  // entry.
  QVERIFY(m && m->actions().value(0) && m->actions()[0]->isSeparator());
  m->popup(QPoint(0, 0));
  // The popup is opened for real, since the entries have their final places only once it is laid
  // out.
  QVERIFY(QTest::qWaitForWindowExposed(m));
  const int bordo = m->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, m);
  const QRect separatore = m->actionGeometry(m->actions()[0]);
  QVERIFY2(separatore.top() >= bordo + app::FinestraPrincipale::kSpazioSopraIlSeparatore,
           qPrintable(QString("separatore a y=%1, bordo %2").arg(separatore.top()).arg(bordo)));
  // And it is drawn: its middle row differs from the rows above it, inside the border.
  const QImage img = m->grab().toImage();
  const int y = separatore.center().y();
  const int x = img.width() / 2;
  // The line may be painted on the centre row or on the one below, so either may differ. The
  // reference is row bordo + 1 in the same column, just inside the border and above the separator.
  QVERIFY2(img.pixel(x, y) != img.pixel(x, bordo + 1) || img.pixel(x, y + 1) != img.pixel(x, bordo + 1),
           "no separator line");
  // An open popup holds the mouse and the keyboard, so it is closed before the next test.
  m->hide();
}

// Run on a 1920 x 1080 screen and on a 1280 x 720 one (test_finestra_principale_schermo_piccolo).
void TestFinestraPrincipale::finestreDati_nonCopronoIlMenuNeSiSovrappongono() {
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Moved to screen coordinates, because the frames of the data windows below are in those too.
  const QRect menu(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
  const QRect schermo = w.screen()->availableGeometry();
  QList<QWidget*> aperte;
  // Even turns open Dati_Generali and odd ones dati_fondazione, so each kind is opened twice with
  // the earlier windows still open.
  for (int i = 0; i < 4; ++i) {
    QWidget* d = i % 2 ? forms::dati_fondazione(&w, stato) : forms::Dati_Generali(&w, stato);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The frame takes in the title bar, which must not cover the menu or leave the screen either.
    const QRect r = d->frameGeometry();
    auto testo = [](const QRect& q) {
      return QString("%1,%2 %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
    };
    const QString dove = QString("finestra %1 a %2, menu %3").arg(i).arg(testo(r), testo(menu));
    QVERIFY2(!r.intersects(menu), qPrintable(dove));
    QVERIFY2(schermo.contains(r), qPrintable(dove));
    // The width is 1300 or the whole of a narrower screen: 1300 where 1920 pixels are available,
    // 1280 where 1280 are.
    QCOMPARE(d->size(), QSize(qMin(1300, schermo.width()), 420));
    // Positions are compared, not areas: no two windows may open on the same spot, though one may
    // partly cover another.
    for (const QWidget* altra : aperte) QVERIFY2(altra->pos() != d->pos(), qPrintable(dove));
    aperte << d;
  }
}

// The faces the labels actually get, not the ones they ask for: Arial (or a
// face with its metrics) where they name it, and a sans face for the
// toolkit's default, as on Windows. A machine (or a wine prefix) without
// them falls back to a serif face that no user of the program sees.
void TestFinestraPrincipale::caratteriOttenuti_sansComeSuWindows() {
#ifdef Q_OS_WIN
  if (QGuiApplication::platformName() == "offscreen")
    QSKIP("the offscreen platform has no font database on Windows: test_caratteri_windows runs this");
#endif
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  const QStringList arial{"Arial", "Liberation Sans", "Arimo"};
  const QStringList serif{"C059",  "Times New Roman", "Liberation Serif",     "DejaVu Serif",
                          "Tinos", "Nimbus Roman",    "Century Schoolbook L", "Noto Serif"};
  int etichette = 0;
  for (const QLabel* l : w.centralWidget()->findChildren<QLabel*>()) {
    if (l->font().family() != "Arial") continue;
    ++etichette;
    // QFontInfo tells which face was found for the request, while the label's font() only repeats
    // the request.
    const QString avuta = QFontInfo(l->font()).family();
    QVERIFY2(arial.contains(avuta), qPrintable(l->text() + ": " + avuta));
  }
  // Six is the number of text rows in schermoIniziale_data. Without this count the loop could pass
  // without having looked at a single label.
  QVERIFY(etichette >= 6);
  const QString predefinita = QFontInfo(QApplication::font()).family();
  QVERIFY2(!serif.contains(predefinita), qPrintable(predefinita));
}

// F10 opens the first menu; Alt alone puts the keyboard on the first title
// and the title shows it (drawn otherwise than before), without opening it.
void TestFinestraPrincipale::menuDallaTastiera_f10ApreIlPrimo_altLoEvidenzia() {
  forms::Stato stato(QDir(cartella_.path()));
  app::FinestraPrincipale w(stato);
  w.show();
  // Waits until the window is active and not merely exposed, because keyboard focus goes only to
  // an active window.
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QMenuBar* barra = w.menuBar();
  QAction* primo = barra->actions().first();
  const QRect titolo = barra->actionGeometry(primo);
  // The title at rest, taken before any key is pressed, is the picture both later comparisons use.
  const QImage prima = barra->grab(titolo).toImage();

  // Alt is pressed and released with no key between, since it is Alt on its own that hands the
  // keyboard to the menu bar.
  QTest::keyPress(&w, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(&w, Qt::Key_Alt);
  QTRY_VERIFY(barra->hasFocus());
  QCOMPARE(barra->activeAction(), primo);
  QVERIFY(!QApplication::activePopupWidget());
  QVERIFY2(barra->grab(titolo).toImage() != prima, "the title the keyboard is on looks as before");
  // Escape leaves the bar, and the highlight goes with the keyboard.
  QTest::keyClick(barra, Qt::Key_Escape);
  QTRY_VERIFY(!barra->activeAction());
  QVERIFY(barra->grab(titolo).toImage() == prima);

  QTest::keyClick(&w, Qt::Key_F10);
  QTRY_COMPARE(QApplication::activePopupWidget(), primo->menu());
  // The first Escape goes to the open popup, the second to the bar, which may still have its title
  // highlighted.
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  QTest::keyClick(barra, Qt::Key_Escape);
  QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Supplies main() with the QApplication that widgets and pixmaps need. The .moc included after it
// is required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestFinestraPrincipale)
#include "test_finestra_principale.moc"
