// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/apertura.h"

#include <spawn.h>

#include <utility>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include "sistema/mietitore.h"

extern char** environ;

namespace sistema {

namespace {

// xdg-open for everything; for a web address, BROWSER's first program where
// the desktop has no xdg-open. Each is a program name, never a command line.
QString apritore(const QUrl& url) {
  QString programma = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (programma.isEmpty() && !url.isLocalFile()) {
    const QString browser = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0);
    if (!browser.isEmpty() && !browser.contains(QLatin1Char(' ')) && !browser.contains(QLatin1Char('%')))
      programma = QStandardPaths::findExecutable(browser);
  }
  return programma;
}

}  // namespace

void apri_sul_desktop(const QUrl& url, std::chrono::milliseconds entro, std::function<void(bool)> preso) {
  const QString programma = apritore(url);
  if (programma.isEmpty()) {
    preso(false);
    return;
  }
  const QByteArray percorso = QFile::encodeName(programma);
  // A file goes as its path, as xdg-open documents; an address fully encoded.
  const QByteArray argomento =
      url.isLocalFile() ? QFile::encodeName(url.toLocalFile()) : url.toEncoded(QUrl::FullyEncoded);
  char* argv[] = {const_cast<char*>(percorso.constData()), const_cast<char*>(argomento.constData()), nullptr};
  // posix_spawn, not fork: it copies none of the program's memory.
  pid_t figlio = 0;
  if (::posix_spawn(&figlio, percorso.constData(), nullptr, nullptr, argv, environ) != 0) {
    preso(false);
    return;
  }
  segui_il_figlio(figlio, entro, std::move(preso));
}

}  // namespace sistema
