// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/cartella.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QFile>

#include "sistema/errori_sistema.h"

namespace sistema {

Cartella Cartella::corrente() {
  // getcwd gives the folder's bytes; Qt would decode them, and bytes that are
  // not valid UTF-8 would not come back the same.
  QByteArray byte(4096, '\0');
  if (::getcwd(byte.data(), static_cast<size_t>(byte.size())) != nullptr) {
    byte.truncate(static_cast<qsizetype>(std::strlen(byte.constData())));
    const QString decodificato = QFile::decodeName(byte);
    if (QFile::encodeName(decodificato) != byte) {
      const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // held for the program's life
      if (fd >= 0) {
        Cartella c(QDir(QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd)));
        c.nome_mostrato_ = decodificato;
        return c;
      }
    }
  }
  return Cartella(QDir::current());
}

Risultato<Cartella> Cartella::di(const QString& nome, const QByteArray& byte) {
  const int fd = ::open(byte.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return fallito(QStringLiteral("non esiste"));
  if (fd < 0 && errno == ENOTDIR) return fallito(QStringLiteral("non è una cartella"));
  if (fd < 0) return fallito(QStringLiteral("non si può aprire (%1)").arg(motivo_di_sistema(errno)));
  // A name that Qt decodes and encodes back the same is reached by its path; another by the handle, held for the
  // program's life.
  if (QFile::encodeName(QFile::decodeName(byte)) == byte) {
    ::close(fd);
    return Cartella(QDir(QDir(QFile::decodeName(byte)).absolutePath()));
  }
  Cartella c(QDir(QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd)));
  c.nome_mostrato_ = nome;
  return c;
}

}  // namespace sistema
