#include "sistema/file_di_sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>

#include "sistema/errori_sistema.h"

namespace sistema {

namespace {

Motivo di_sistema(int codice = errno) {
  return fallito(motivo_di_sistema(codice));
}

int fd(std::intptr_t maniglia) {
  return static_cast<int>(maniglia);
}

}  // namespace

FileNuovo::FileNuovo(const QString& percorso) {
  const int f = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (f < 0)
    creato_ = di_sistema();
  else
    maniglia_ = f;
}

FileNuovo::~FileNuovo() {
  if (maniglia_ >= 0) ::close(fd(maniglia_));
}

Riuscita FileNuovo::scrivi(const QByteArray& dati) {
  const char* p = dati.constData();
  qint64 resto = dati.size();
  while (resto > 0) {
    const ssize_t scritti = ::write(fd(maniglia_), p, static_cast<size_t>(resto));
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0) return di_sistema();
    if (scritti == 0) return di_sistema(ENOSPC);
    p += scritti;
    resto -= scritti;
  }
  return {};
}

Riuscita FileNuovo::sincronizza() {
  if (::fdatasync(fd(maniglia_)) != 0) return di_sistema();
  return {};
}

void FileNuovo::permessi_di(const QString& originale) {
  struct stat st {};
  if (::stat(QFile::encodeName(originale).constData(), &st) == 0) ::fchmod(fd(maniglia_), st.st_mode & 07777);
}

Riuscita FileNuovo::chiudi() {
  if (maniglia_ < 0) return {};
  const int esito = ::close(fd(maniglia_));
  maniglia_ = -1;
  if (esito != 0) return di_sistema();
  return {};
}

Risultato<QByteArray> leggi_file(const QString& percorso) {
  const int f = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return di_sistema();
  QByteArray dati;
  char blocco[64 * 1024];
  for (;;) {
    const ssize_t letti = ::read(f, blocco, sizeof blocco);
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) {
      const int e = errno;
      ::close(f);
      return di_sistema(e);
    }
    if (letti == 0) break;
    dati.append(blocco, static_cast<qsizetype>(letti));
  }
  ::close(f);
  return dati;
}

Risultato<Rinominato> rinomina_sopra(const QString& da, const QString& a) {
  if (::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) != 0) return di_sistema();
  // The rename itself lasts only once the folder is synced.
  Rinominato r;
  const int d = ::open(QFile::encodeName(QFileInfo(a).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
  if (d < 0) return r;
  // Some file systems cannot sync a folder (EINVAL): nothing more can be done there.
  if (::fsync(d) != 0 && errno != EINVAL) r.cartella_non_sincronizzata = motivo_di_sistema(errno);
  ::close(d);
  return r;
}

}  // namespace sistema
