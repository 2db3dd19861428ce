#include "sistema/cartella.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include <QByteArray>
#include <QFile>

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

}  // namespace sistema
