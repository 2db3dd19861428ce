#include "sistema/cartella.h"

namespace sistema {

Cartella::Cartella(const QDir& dir) : dir_(dir), nome_mostrato_(QDir::toNativeSeparators(dir.absolutePath())) {}

QString Cartella::mostrato(const QString& nome) const {
  if (nome.isEmpty()) return nome_mostrato_;
  return nome_mostrato_ + QDir::separator() + QDir::toNativeSeparators(nome);
}

}  // namespace sistema
