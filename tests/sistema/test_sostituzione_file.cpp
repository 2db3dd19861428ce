// Files written whole or not at all: what a replace keeps of the file it replaces.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "sistema/sostituzione_file.h"
#include "tests/comune/supporto.h"

class TestSostituzioneFile : public QObject {
  Q_OBJECT

 private slots:
  void linkSeguito_permessiTenuti();
};

void TestSostituzioneFile::linkSeguito_permessiTenuti() {
#ifdef Q_OS_WIN
  QSKIP("symbolic links and permission bits are POSIX's");
#else
  QTemporaryDir cartella;
  QVERIFY(QDir(cartella.path()).mkdir("vero"));
  const QString vero = cartella.filePath("vero/rel.html");
  QVERIFY(scrivi(vero, "vecchio"));
  QVERIFY(QFile::setPermissions(vero, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  QVERIFY(QFile::link("vero/rel.html", cartella.filePath("rel.html")));
  const sistema::Risultato<sistema::Sostituito> r =
      sistema::sostituisci_file(sistema::Cartella(QDir(cartella.path())), "rel.html", "nuovo");
  QVERIFY2(r.ok(), qPrintable(r.motivo()));
  QVERIFY(r->non_confermato.isEmpty());
  QVERIFY(QFileInfo(cartella.filePath("rel.html")).isSymLink());  // the link stays a link
  QCOMPARE(leggi_file(vero), QByteArray("nuovo"));
  // Owner, group and others: the bits the user set.
  QCOMPARE(QFile::permissions(vero) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  QCOMPARE(QDir(cartella.filePath("vero")).entryList(QDir::Files | QDir::Hidden), QStringList{"rel.html"});
#endif
}

QTEST_MAIN(TestSostituzioneFile)
#include "test_sostituzione_file.moc"
