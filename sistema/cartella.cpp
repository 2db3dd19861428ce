// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/cartella.h"

namespace sistema {

Cartella::Cartella(const QDir& dir) : dir_(dir), nome_mostrato_(QDir::toNativeSeparators(dir.absolutePath())) {}

QString Cartella::mostrato(const QString& nome) const {
  if (nome.isEmpty()) return nome_mostrato_;
  // A drive's or the system's root already ends with its separator ("T:\\", "/").
  const bool radice = nome_mostrato_.endsWith(QDir::separator());
  return nome_mostrato_ + (radice ? QString() : QString(QDir::separator())) + QDir::toNativeSeparators(nome);
}

}  // namespace sistema
