// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/cartella_iniziale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace app {

namespace {

const char* const kDisinstallatore = "Disinstalla.exe";
const char* const kSottocartella = "Boussinesq";
// Set by the menu entry (boussinesq.desktop): the program takes no arguments.
const char* const kDalMenu = "BOUSSINESQ_DAL_MENU";

// Started by a shortcut in its own installed folder, or by the menu entry.
bool avviato_da_un_collegamento() {
  if (qEnvironmentVariableIsSet(kDalMenu)) {
    qunsetenv(kDalMenu);  // not for the viewers and browsers it starts
    return true;
  }
  const QDir programma(QCoreApplication::applicationDirPath());
  // QFileInfo compares as the file system does: without case on Windows.
  return QFileInfo(QDir::currentPath()) == QFileInfo(programma.absolutePath()) &&
         programma.exists(QString::fromLatin1(kDisinstallatore));
}

}  // namespace

void scegli_la_cartella_di_lavoro() {
  if (!avviato_da_un_collegamento()) return;
  const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documenti.isEmpty()) return;
  const QString cartella = QDir(documenti).absoluteFilePath(QString::fromLatin1(kSottocartella));
  // Where it cannot be made, the program stays where it was started, and its status bar says where that is.
  if (QDir().mkpath(cartella)) QDir::setCurrent(cartella);
}

}  // namespace app
