// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QtTest>

#include "sistema/cartella.h"

// Checks the path text that a Cartella built from a QDir gives for a file name. The data method
// fills one row per case, and Qt Test runs the check once for each row, fetching the columns by
// name. The rows differ by platform because the expected text uses the native separators.
class TestCartella : public QObject {
  Q_OBJECT

 private slots:
  void mostrato_unSoloSeparatore_data();
  void mostrato_unSoloSeparatore();
};

// What a message names: the folder, then one separator, then the file; a
// drive's root already ends with its separator.
void TestCartella::mostrato_unSoloSeparatore_data() {
  QTest::addColumn<QString>("cartella");
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("atteso");
#ifdef Q_OS_WIN
  // The input has Qt's forward slash and the expected text a backslash, so this row checks the
  // conversion as well as the single separator after the root.
  QTest::newRow("radice di un'unità") << "Z:/"
                                      << "nuovo.html"
                                      << "Z:\\nuovo.html";
  QTest::newRow("cartella") << "Z:/tmp"
                            << "nuovo.html"
                            << "Z:\\tmp\\nuovo.html";
  QTest::newRow("sola cartella") << "Z:/tmp"
                                 << ""
                                 << "Z:\\tmp";
#else
  QTest::newRow("radice") << "/"
                          << "nuovo.html"
                          << "/nuovo.html";
  QTest::newRow("cartella") << "/tmp"
                            << "nuovo.html"
                            << "/tmp/nuovo.html";
  // With no file to name, the folder must come out without a trailing separator.
  QTest::newRow("sola cartella") << "/tmp"
                                 << ""
                                 << "/tmp";
#endif
}

void TestCartella::mostrato_unSoloSeparatore() {
  QFETCH(QString, cartella);
  QFETCH(QString, nome);
  QFETCH(QString, atteso);
  QCOMPARE(sistema::Cartella(QDir(cartella)).mostrato(nome), atteso);
}

QTEST_MAIN(TestCartella)
#include "test_cartella.moc"
