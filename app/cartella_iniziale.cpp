#include "app/cartella_iniziale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {

namespace {

const char* const kDisinstallatore = "Disinstalla.exe";
const char* const kSottocartella = "Boussinesq";

}  // namespace

void scegli_la_cartella_di_lavoro() {
  const QDir programma(QCoreApplication::applicationDirPath());
  // QFileInfo compares as the file system does: without case on Windows.
  if (QFileInfo(QDir::currentPath()) != QFileInfo(programma.absolutePath())) return;
  if (!programma.exists(QString::fromLatin1(kDisinstallatore))) return;
  const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documenti.isEmpty()) return;
  const QString cartella = QDir(documenti).absoluteFilePath(QString::fromLatin1(kSottocartella));
  // Where it cannot be made, the program stays where it was started, and its status bar says where that is.
  if (QDir().mkpath(cartella)) QDir::setCurrent(cartella);
}

}  // namespace app
