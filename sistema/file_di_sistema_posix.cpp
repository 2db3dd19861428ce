// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/file_di_sistema.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "sistema/errori_sistema.h"

namespace sistema {

namespace {

// The default is evaluated at each call, so errno must still be that of the failure.
Motivo di_sistema(int codice = errno) {
  return fallito(motivo_di_sistema(codice));
}

int fd(std::intptr_t maniglia) {
  return static_cast<int>(maniglia);
}

// Every byte, or the reason; a write cut short is retried for the rest.
Riuscita scrivi_su(int f, const QByteArray& dati) {
  const char* p = dati.constData();
  qint64 resto = dati.size();
  while (resto > 0) {
    const ssize_t scritti = ::write(f, p, static_cast<size_t>(resto));
    if (scritti < 0 && errno == EINTR) continue;
    if (scritti < 0) return di_sistema();
    // Taken as a full disk: retrying a write that advances by nothing could loop forever.
    if (scritti == 0) return di_sistema(ENOSPC);
    p += scritti;
    resto -= scritti;
  }
  return {};
}

Riuscita chiudi_maniglia(std::intptr_t& maniglia) {
  if (maniglia < 0) return {};
  const int chiuso = ::close(fd(maniglia));
  maniglia = -1;
  if (chiuso != 0) return di_sistema();
  return {};
}

// At most `quanti` bytes of `f` from offset `da`; fewer where the file ends first.
Risultato<QByteArray> leggi_da(int f, qint64 da, qint64 quanti) {
  QByteArray dati(static_cast<qsizetype>(quanti), Qt::Uninitialized);
  qint64 letti_in_tutto = 0;
  while (letti_in_tutto < quanti) {
    const ssize_t letti = ::pread(f, dati.data() + letti_in_tutto, static_cast<size_t>(quanti - letti_in_tutto),
                                  static_cast<off_t>(da + letti_in_tutto));
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) return di_sistema();
    if (letti == 0) break;
    letti_in_tutto += letti;
  }
  dati.truncate(static_cast<qsizetype>(letti_in_tutto));
  return dati;
}

// What keeps an entry from being one of the program's small files, or empty.
QString cosa_non_va(const struct stat& st, qint64 massimo) {
  if (S_ISDIR(st.st_mode)) return QStringLiteral("è una cartella");
  if (!S_ISREG(st.st_mode)) return QStringLiteral("è un file speciale (dispositivo, FIFO o socket)");
  if (st.st_nlink != 1) return QStringLiteral("ha più di un nome (un collegamento fisico)");
  if (st.st_size > massimo) return QStringLiteral("è più lungo di %1 byte").arg(massimo);
  return {};
}

}  // namespace

// O_EXCL refuses a name that already exists, even a dangling link, so nothing is overwritten.
Risultato<std::unique_ptr<FileNuovo>> FileNuovo::crea(const QString& percorso) {
  const int f = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (f < 0) return di_sistema();
  std::unique_ptr<FileNuovo> nuovo(new FileNuovo);
  nuovo->maniglia_ = f;
  // Nobody else has it yet: this cannot wait. The lock goes with the descriptor, even when the process is killed.
  (void)::flock(f, LOCK_EX | LOCK_NB);
  return nuovo;
}

FileInScrittura::~FileInScrittura() {
  if (maniglia_ >= 0) ::close(fd(maniglia_));
}

Riuscita FileInScrittura::scrivi(const QByteArray& dati) {
  return scrivi_su(fd(maniglia_), dati);
}

// fdatasync flushes the data and the size needed to read it back, but may leave out times.
Riuscita FileInScrittura::sincronizza() {
  if (::fdatasync(fd(maniglia_)) != 0) return di_sistema();
  return {};
}

Riuscita FileInScrittura::chiudi() {
  return chiudi_maniglia(maniglia_);
}

Riuscita FileNuovo::permessi_di(const QString& originale) {
  struct stat st {};
  if (::stat(QFile::encodeName(originale).constData(), &st) != 0) return di_sistema();
  if (::fchmod(fd(maniglia_), st.st_mode & 07777) == 0) return {};
  // A file system without permission bits (FAT, exFAT) refuses them: every file there has the same.
  if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) return {};
  return di_sistema();
}

Risultato<std::unique_ptr<FileInCoda>> FileInCoda::apri(const QString& percorso) {
  const int f = ::open(QFile::encodeName(percorso).constData(), O_RDWR | O_CLOEXEC);
  if (f < 0) return di_sistema();
  std::unique_ptr<FileInCoda> coda(new FileInCoda);
  coda->maniglia_ = f;  // closed with it, whatever happens below
  struct stat st {};
  if (::fstat(f, &st) != 0 || ::lseek(f, 0, SEEK_END) < 0) return di_sistema();
  coda->lunghezza_ = st.st_size;
  coda->identita_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return coda;
}

Risultato<QByteArray> FileInCoda::leggi(qint64 da, qint64 quanti) {
  return leggi_da(fd(maniglia_), da, quanti);
}

// The write position does not move: writing after a cut would leave a gap of zeros up to the old
// position.
Riuscita FileInCoda::tronca(qint64 lunghezza) {
  if (::ftruncate(fd(maniglia_), static_cast<off_t>(lunghezza)) != 0) return di_sistema();
  return {};
}

Risultato<QByteArray> leggi_parte(const QString& percorso, qint64 da, qint64 quanti) {
  const int f = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
  if (f < 0) return di_sistema();
  Risultato<QByteArray> letti = leggi_da(f, da, quanti);
  ::close(f);
  return letti;
}

Risultato<std::optional<QByteArray>> leggi_file_piccolo(const QString& percorso, qint64 massimo) {
  // Not followed and not waited on: a link, a FIFO or a device is refused before anything is read from it.
  const int f = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f < 0 && errno == ENOENT) return std::optional<QByteArray>();
  if (f < 0 && errno == ELOOP) return fallito(QStringLiteral("è un collegamento"));
  if (f < 0) return fallito(QStringLiteral("non si riesce ad aprire (%1)").arg(motivo_di_sistema(errno)));
  const struct Chiuso {
    int f;
    ~Chiuso() { ::close(f); }
  } chiuso{f};
  struct stat st {};
  if (::fstat(f, &st) != 0)
    return fallito(QStringLiteral("non si riesce a leggere (%1)").arg(motivo_di_sistema(errno)));
  if (const QString cosa = cosa_non_va(st, massimo); !cosa.isEmpty()) return fallito(cosa);
  Risultato<QByteArray> letti = leggi_da(f, 0, massimo + 1);
  if (!letti) return fallito(QStringLiteral("non si riesce a leggere (%1)").arg(letti.motivo()));
  // Grown since it was looked at.
  if (letti->size() > massimo) return fallito(QStringLiteral("è più lungo di %1 byte").arg(massimo));
  return std::optional<QByteArray>(std::move(letti).valore());
}

bool rimuovi_se_abbandonato(const QString& percorso, const QDateTime& limite) {
  const QByteArray nome = QFile::encodeName(percorso);
  const int f = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return false;
  struct stat st {};
  struct stat per_nome {};
  // A writer locks its file the moment it makes it; a lock of any kind by
  // anyone (another program's shared one too) keeps it. Held until the
  // removal, and the name checked to be still this file.
  const bool abbandonato = ::fstat(f, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
                           QDateTime::fromSecsSinceEpoch(st.st_mtime, QTimeZone::utc()) < limite &&
                           ::flock(f, LOCK_EX | LOCK_NB) == 0 && ::lstat(nome.constData(), &per_nome) == 0 &&
                           per_nome.st_dev == st.st_dev && per_nome.st_ino == st.st_ino;
  const bool rimosso = abbandonato && ::unlink(nome.constData()) == 0;
  ::close(f);
  return rimosso;
}

Riuscita rimuovi_file(const QString& percorso) {
  // A file already gone counts as removed, so a removal can be repeated.
  if (::unlink(QFile::encodeName(percorso).constData()) != 0 && errno != ENOENT) return di_sistema();
  return {};
}

Riuscita sincronizza_cartella(const QString& cartella) {
  // A folder that cannot be opened for reading (execute permission only) cannot be synced either.
  const int d = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_CLOEXEC);
  if (d < 0) return {};
  // Some file systems cannot sync a folder (EINVAL): nothing more can be done there.
  const int errore = ::fsync(d) != 0 && errno != EINVAL ? errno : 0;
  ::close(d);
  if (errore != 0) return di_sistema(errore);
  return {};
}

Risultato<Rinominato> rinomina_sopra(const QString& da, const QString& a) {
  if (::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) != 0) return di_sistema();
  // The rename itself lasts only once the folder is synced.
  Rinominato r;
  // The new name is already in place by now, so a failed sync is told inside a successful result,
  // not as a failed rename.
  if (const Riuscita s = sincronizza_cartella(QFileInfo(a).absolutePath()); !s)
    r.cartella_non_sincronizzata = s.motivo();
  return r;
}

}  // namespace sistema
