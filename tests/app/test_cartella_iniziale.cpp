// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the program works in: the one it is started in, but for its own
// installed folder and the menu entry, where it goes to the user's
// Documents\Boussinesq (on Linux the documents folder is one of this test's
// own, named in its user-dirs.dirs, so that no real one is touched).
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/cartella_iniziale.h"
#include "tests/comune/supporto.h"

class TestCartellaIniziale : public QObject {
  Q_OBJECT

  QString prima_;
  QTemporaryDir utente_;  // its XDG configuration and documents
  QString disinstallatore() const { return QDir(QCoreApplication::applicationDirPath()).filePath("Disinstalla.exe"); }

 private slots:
  void initTestCase() {
#ifdef Q_OS_LINUX
    QVERIFY(QDir(utente_.path()).mkpath("config") && QDir(utente_.path()).mkpath("Documenti"));
    QVERIFY(scrivi(utente_.filePath("config/user-dirs.dirs"),
                   "XDG_DOCUMENTS_DIR=\"" + utente_.filePath("Documenti").toUtf8() + "\"\n"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(utente_.filePath("config")));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), utente_.filePath("Documenti"));
#endif
  }
  void init() {
    prima_ = QDir::currentPath();
  }
  void cleanup() {
    QFile::remove(disinstallatore());
    QDir::setCurrent(prima_);
  }
  void cartellaInstallata_documentiBoussinesqCreata();
  void cartellaDelProgrammaNonInstallata_restaLi();
  void altraCartella_restaLi();
  void dalMenu_documentiBoussinesq();
  void daUnTerminaleNellaCasa_restaLi();
};

void TestCartellaIniziale::cartellaInstallata_documentiBoussinesqCreata() {
  QVERIFY(crea_file(disinstallatore()));
  const QString attesa =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath("Boussinesq");
  QDir(attesa).removeRecursively();
  QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
  app::scegli_la_cartella_di_lavoro();
  QCOMPARE(QFileInfo(QDir::currentPath()), QFileInfo(attesa));
  QVERIFY(QFileInfo(attesa).isDir());
}

// A portable copy (the ZIP) writes beside itself when started there.
void TestCartellaIniziale::cartellaDelProgrammaNonInstallata_restaLi() {
  QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
  app::scegli_la_cartella_di_lavoro();
  QCOMPARE(QFileInfo(QDir::currentPath()), QFileInfo(QCoreApplication::applicationDirPath()));
}

void TestCartellaIniziale::altraCartella_restaLi() {
  QVERIFY(crea_file(disinstallatore()));
  QTemporaryDir altrove;
  QVERIFY(QDir::setCurrent(altrove.path()));
  app::scegli_la_cartella_di_lavoro();
  QCOMPARE(QFileInfo(QDir::currentPath()), QFileInfo(altrove.path()));
}

// The menu entry's Exec line sets the variable; a launcher starts it in the home folder.
void TestCartellaIniziale::dalMenu_documentiBoussinesq() {
  const QString attesa =
      QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath("Boussinesq");
  QDir(attesa).removeRecursively();
  QTemporaryDir casa;
  QVERIFY(QDir::setCurrent(casa.path()));
  qputenv("BOUSSINESQ_DAL_MENU", "1");
  app::scegli_la_cartella_di_lavoro();
  QCOMPARE(QFileInfo(QDir::currentPath()), QFileInfo(attesa));
  QVERIFY(QFileInfo(attesa).isDir());
  QVERIFY(!qEnvironmentVariableIsSet("BOUSSINESQ_DAL_MENU"));  // not passed on to the viewers it starts
}

void TestCartellaIniziale::daUnTerminaleNellaCasa_restaLi() {
  QTemporaryDir casa;
  QVERIFY(QDir::setCurrent(casa.path()));
  qunsetenv("BOUSSINESQ_DAL_MENU");
  app::scegli_la_cartella_di_lavoro();
  QCOMPARE(QFileInfo(QDir::currentPath()), QFileInfo(casa.path()));
}

QTEST_MAIN(TestCartellaIniziale)
#include "test_cartella_iniziale.moc"
