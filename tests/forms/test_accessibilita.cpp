// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "finestre_di_prova.h"
#include "forms/accessibilita.h"
#include "forms/cornice.h"
#include "forms/finestre_dati.h"

using prova_finestre::FinestreDiProva;

// What a screen reader reads of a data window, through Qt's accessibility
// interface (what AT-SPI and UI Automation are given).
class TestAccessibilita : public FinestreDiProva {
  Q_OBJECT

 private slots:
  // Runs once, before the inherited init() prepares the first row, so the roles are installed
  // before a window is built.
  void initTestCase() { forms::installa_ruoli_accessibili(); }
  void finestraDati_ruoliENomi_data();
  void finestraDati_ruoliENomi();
};

void TestAccessibilita::finestraDati_ruoliENomi_data() {
  QTest::addColumn<bool>("generali");
  QTest::addColumn<QString>("finestra");
  QTest::addColumn<QString>("cornice");
  // Compared as a prefix, unlike the other names, which must match whole.
  QTest::addColumn<QString>("campo");  // the first field's name
  QTest::addColumn<QString>("pulsante");
  QTest::newRow("dati generali") << true << "Inserimento dati generali Zelmoro s.t."
                                 << "Dati Generali"
                                 << "Nome file"
                                 << "CONFERMA E STAMPA DATI";
  QTest::newRow("dati fondazione") << false << "Inserimento dati fondazione Zelmoro s.t."
                                   << "Dati Fondazione"
                                   << "Base fondazione"
                                   << "CONFERMA E STAMPA RISULTATI";
}

// Runs once for each row. The row's flag picks the window to build and the object name of its
// first field, enter0 or entra0; the checks are then the same for both windows.
void TestAccessibilita::finestraDati_ruoliENomi() {
  QFETCH(bool, generali);
  QFETCH(QString, finestra);
  QFETCH(QString, cornice);
  QFETCH(QString, campo);
  QFETCH(QString, pulsante);
  QWidget* w = generali ? forms::Dati_Generali(root_.get(), *stato_) : forms::dati_fondazione(root_.get(), *stato_);
  const auto ruolo = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->role(); };
  const auto nome = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };

  QCOMPARE(ruolo(w), QAccessible::Window);
  QCOMPARE(nome(w), finestra);
  auto* c = w->findChild<forms::Cornice*>();
  // Ends the test here when the frame is not found, so the role and name queries below never get a
  // null pointer.
  QVERIFY(c);
  QCOMPARE(ruolo(c), QAccessible::Grouping);
  QCOMPARE(nome(c), cornice);
  auto* primo = w->findChild<QLineEdit*>(generali ? "enter0" : "entra0");
  QCOMPARE(ruolo(primo), QAccessible::EditableText);
  // The name may go on after the caption, so only its start is checked; a failure prints the whole
  // name.
  QVERIFY2(nome(primo).startsWith(campo), qPrintable(nome(primo)));
  auto* b = w->findChild<QPushButton*>("conferma");
  QCOMPARE(ruolo(b), QAccessible::Button);
  QCOMPARE(nome(b), pulsante);
  // The spacer lines are there, and say nothing: not the frame's caption each.
  int spaziatori = 0;
  for (QLabel* l : w->findChildren<QLabel*>()) {
    // A spacer is a label with neither text nor picture. One that shows a picture has empty text
    // too, so the pixmap test keeps it out of the count.
    if (!l->text().isEmpty() || !l->pixmap().isNull()) continue;
    ++spaziatori;
    QCOMPARE(nome(l), QString());
  }
  // Without this minimum the loop would also pass on a window with no spacers, having compared
  // nothing.
  QVERIFY(spaziatori >= 3);
  // Every label with text is read as that text.
  for (QLabel* l : w->findChildren<QLabel*>())
    if (!l->text().isEmpty()) QCOMPARE(nome(l), l->text());
}

// Supplies main() with the application object that widgets need before they can be created.
QTEST_MAIN(TestAccessibilita)
#include "test_accessibilita.moc"
