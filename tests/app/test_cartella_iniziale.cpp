// The folder the program works in: the one it is started in, but for its own
// installed folder, where it goes to the user's Documents\Boussinesq.
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/cartella_iniziale.h"
#include "tests/comune/supporto.h"

class TestCartellaIniziale : public QObject {
  Q_OBJECT

  QString prima_;
  QString disinstallatore() const { return QDir(QCoreApplication::applicationDirPath()).filePath("Disinstalla.exe"); }

 private slots:
  void init() { prima_ = QDir::currentPath(); }
  void cleanup() {
    QFile::remove(disinstallatore());
    QDir::setCurrent(prima_);
  }
  void cartellaInstallata_documentiBoussinesqCreata();
  void cartellaDelProgrammaNonInstallata_restaLi();
  void altraCartella_restaLi();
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

QTEST_MAIN(TestCartellaIniziale)
#include "test_cartella_iniziale.moc"
