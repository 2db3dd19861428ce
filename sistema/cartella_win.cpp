// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/cartella.h"

#include <QFileInfo>

namespace sistema {

// Windows names are UTF-16: every folder's name comes back the same.
Cartella Cartella::corrente() {
  return Cartella(QDir::current());
}

Risultato<Cartella> Cartella::di(const QString& nome, const QByteArray&) {
  const QDir dir(nome);
  if (!dir.exists())
    return fallito(QFileInfo(nome).exists() ? QStringLiteral("non è una cartella") : QStringLiteral("non esiste"));
  return Cartella(QDir(dir.absolutePath()));
}

}  // namespace sistema
