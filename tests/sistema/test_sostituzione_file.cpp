// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole or not at all: what a replace keeps of the file it replaces.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "sistema/sostituzione_file.h"
#include "tests/comune/supporto.h"

class TestSostituzioneFile : public QObject {
  Q_OBJECT

 private slots:
  void linkSeguito_permessiTenuti();
  void fileTenutoPerUnMomento_sostituitoAlRitento();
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

// A virus scanner or the indexer holds the file for a moment, without letting
// it be replaced: the rename is tried again until it is let go.
void TestSostituzioneFile::fileTenutoPerUnMomento_sostituitoAlRitento() {
#ifndef Q_OS_WIN
  QSKIP("POSIX replaces a file whoever holds it open");
#else
  QTemporaryDir cartella;
  const QString file = cartella.filePath("rel.html");
  QVERIFY(scrivi(file, "vecchio"));
  const QString nativo = QDir::toNativeSeparators(file);
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(nativo.utf16()), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  QVERIFY(h != INVALID_HANDLE_VALUE);
  // Let go after a third of the retries' second.
  std::thread lascia([h] {
    Sleep(300);
    CloseHandle(h);
  });
  const sistema::Risultato<sistema::Sostituito> r =
      sistema::sostituisci_file(sistema::Cartella(QDir(cartella.path())), "rel.html", "nuovo");
  lascia.join();
  QVERIFY2(r.ok(), qPrintable(r.motivo()));
  QCOMPARE(leggi_file(file), QByteArray("nuovo"));
#endif
}

QTEST_MAIN(TestSostituzioneFile)
#include "test_sostituzione_file.moc"
