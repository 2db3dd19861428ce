// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/blocco_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>

#include "sistema/errori_sistema.h"

namespace sistema {

Risultato<bool> Blocco::prova() {
  if (maniglia_ >= 0) return true;
  const QByteArray nome = QFile::encodeName(percorso_);
  // Not through a link: the lock is this file, never one elsewhere.
  const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return fallito(motivo_di_sistema(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK || e == EINTR) return false;
    return fallito(motivo_di_sistema(e));
  }
  // The copy that held it removes the file before giving it back: a lock on a
  // file that is no longer there guards nothing, try again.
  struct stat tenuto {};
  struct stat presente {};
  if (::fstat(fd, &tenuto) != 0 || ::stat(nome.constData(), &presente) != 0 || tenuto.st_dev != presente.st_dev ||
      tenuto.st_ino != presente.st_ino) {
    ::close(fd);
    return false;
  }
  maniglia_ = fd;
  return true;
}

Blocco::~Blocco() {
  if (maniglia_ < 0) return;
  ::unlink(QFile::encodeName(percorso_).constData());  // while still held: see prova()
  ::close(static_cast<int>(maniglia_));
}

}  // namespace sistema
