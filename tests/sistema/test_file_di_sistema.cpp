// SPDX-License-Identifier: GPL-3.0-or-later
// A file to write is had only with the reason it could not be: a new one is
// never one already there, an addition goes only where a file is.
#include <QTemporaryDir>
#include <QtTest>

#include "sistema/file_di_sistema.h"
#include "tests/comune/supporto.h"

// Checks the two ways of opening a file for writing, FileNuovo::crea and FileInCoda::apri, against
// real files in a temporary folder made afresh for each row. Both return a Risultato owning the
// open file: on success the test writes, closes and reads the file back, on failure it wants a
// reason and a disk left as it was.
class TestFileDiSistema : public QObject {
  Q_OBJECT

 private slots:
  void nuovo_data();
  void nuovo();
  void inCoda_data();
  void inCoda();
};

void TestFileDiSistema::nuovo_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<bool>("creato");
  QTest::newRow("nuovo") << "nuovo.html" << true;
  QTest::newRow("già presente") << "presente.html" << false;
  // The parent folder does not exist, so this fails for another reason than the row above;
  // creation must not make the folder.
  QTest::newRow("cartella mancante") << "manca/nuovo.html" << false;
}

void TestFileDiSistema::nuovo() {
  QFETCH(QString, nome);
  QFETCH(bool, creato);
  QTemporaryDir d;
  QVERIFY(scrivi(d.filePath("presente.html"), "vecchio"));
  sistema::Risultato<std::unique_ptr<sistema::FileNuovo>> f = sistema::FileNuovo::crea(d.filePath(nome));
  QCOMPARE(f.ok(), creato);
  if (!creato) {
    QVERIFY(!f.motivo().isEmpty());
    // A refusal must also leave the existing file's content alone, not truncated by the attempt.
    QCOMPARE(leggi_file(d.filePath("presente.html")), QByteArray("vecchio"));
    return;
  }
  QVERIFY(f.valore()->scrivi("nuovo").ok());
  // Closed before reading back, so that the comparison does not depend on data still buffered, and
  // a failure to close is seen.
  QVERIFY(f.valore()->chiudi().ok());
  QCOMPARE(leggi_file(d.filePath(nome)), QByteArray("nuovo"));
}

void TestFileDiSistema::inCoda_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<bool>("aperto");
  QTest::newRow("presente") << "presente.html" << true;
  QTest::newRow("mancante") << "manca.html" << false;
  // The name exists but is a directory, which the test makes below: existing is not enough to be
  // opened for adding.
  QTest::newRow("una cartella") << "cartella" << false;
}

void TestFileDiSistema::inCoda() {
  QFETCH(QString, nome);
  QFETCH(bool, aperto);
  QTemporaryDir d;
  QVERIFY(scrivi(d.filePath("presente.html"), "vecchio"));
  QVERIFY(QDir(d.path()).mkdir("cartella"));
  sistema::Risultato<std::unique_ptr<sistema::FileInCoda>> f = sistema::FileInCoda::apri(d.filePath(nome));
  QCOMPARE(f.ok(), aperto);
  if (!aperto) {
    QVERIFY(!f.motivo().isEmpty());
    QVERIFY(!QFileInfo(d.filePath(nome)).isFile());  // not created
    return;
  }
  // The length counts what was there before: the 7 bytes of "vecchio", before anything is added.
  QCOMPARE(f.valore()->lunghezza(), 7);
  QVERIFY(f.valore()->scrivi(" e nuovo").ok());
  QVERIFY(f.valore()->chiudi().ok());
  QCOMPARE(leggi_file(d.filePath(nome)), QByteArray("vecchio e nuovo"));
}

QTEST_MAIN(TestFileDiSistema)
#include "test_file_di_sistema.moc"
