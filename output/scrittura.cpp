#include "output/scrittura.h"

#include <cerrno>
#include <cstring>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace output {

Cartella::Cartella(const QDir& dir) : dir_(dir), nome_mostrato_(QDir::toNativeSeparators(dir.absolutePath())) {}

Cartella Cartella::corrente() {
#ifndef Q_OS_WIN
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
#endif
  return Cartella(QDir::current());
}

QString Cartella::mostrato(const QString& nome) const {
  if (nome.isEmpty()) return nome_mostrato_;
  return nome_mostrato_ + QDir::separator() + QDir::toNativeSeparators(nome);
}

QString motivo_di_sistema(int codice) {
#ifdef Q_OS_WIN
  switch (static_cast<DWORD>(codice)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return QStringLiteral("spazio esaurito sul disco");
    case ERROR_ACCESS_DENIED: return QStringLiteral("permesso negato");
    case ERROR_WRITE_PROTECT: return QStringLiteral("il disco è protetto da scrittura");
    case ERROR_NOT_ENOUGH_QUOTA: return QStringLiteral("quota del disco superata");
    case ERROR_FILE_TOO_LARGE: return QStringLiteral("file troppo grande");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return QStringLiteral("la cartella non esiste");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return QStringLiteral("il file è in uso da un altro programma");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE: return QStringLiteral("errore di lettura o scrittura del disco");
    default: break;
  }
  return QStringLiteral("errore del sistema %1: %2").arg(codice).arg(qt_error_string(codice));
#else
  switch (codice) {
    case ENOSPC: return QStringLiteral("spazio esaurito sul disco");
    case EACCES:
    case EPERM: return QStringLiteral("permesso negato");
    case EROFS: return QStringLiteral("il file system è in sola lettura");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("quota del disco superata");
#endif
    case EFBIG: return QStringLiteral("file troppo grande");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la cartella non esiste");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("il file è in uso da un altro programma");
    case EIO: return QStringLiteral("errore di lettura o scrittura del disco");
    case ENAMETOOLONG: return QStringLiteral("il nome del file è troppo lungo");
    default: break;
  }
  return QStringLiteral("errore del sistema %1: %2").arg(codice).arg(qt_error_string(codice));
#endif
}

namespace {

int ultimo_errore() {
#ifdef Q_OS_WIN
  return static_cast<int>(GetLastError());
#else
  return errno;
#endif
}

// A new file, created exclusively, written and synced through the system's
// own calls: each one is checked, none is left to a buffer that may fail later.
class FileNuovo {
 public:
  explicit FileNuovo(const QString& percorso) {
#ifdef Q_OS_WIN
    h_ = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()), GENERIC_WRITE, 0,
                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h_ == INVALID_HANDLE_VALUE) errore_ = ultimo_errore();
#else
    fd_ = ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) errore_ = ultimo_errore();
#endif
  }
  ~FileNuovo() {
    chiudi();
  }
  FileNuovo(const FileNuovo&) = delete;
  FileNuovo& operator=(const FileNuovo&) = delete;

  bool aperto() const {
    return errore_ == 0;
  }
  int errore() const {
    return errore_;
  }

  bool scrivi(const QByteArray& dati) {
    const char* p = dati.constData();
    qint64 resto = dati.size();
    while (resto > 0) {
#ifdef Q_OS_WIN
      DWORD scritti = 0;
      const DWORD parte = static_cast<DWORD>(std::min<qint64>(resto, 1 << 30));
      if (!WriteFile(h_, p, parte, &scritti, nullptr)) return fallito();
      if (scritti == 0) return fallito(ERROR_HANDLE_DISK_FULL);
#else
      const ssize_t scritti = ::write(fd_, p, static_cast<size_t>(resto));
      if (scritti < 0 && errno == EINTR) continue;
      if (scritti < 0) return fallito();
      if (scritti == 0) return fallito(ENOSPC);
#endif
      p += scritti;
      resto -= scritti;
    }
    return true;
  }

  bool sincronizza() {
#ifdef Q_OS_WIN
    return FlushFileBuffers(h_) ? true : fallito();
#else
    return ::fdatasync(fd_) == 0 ? true : fallito();
#endif
  }

  // Gives the new file the permission bits of the one it replaces.
  void permessi_di(const QString& originale) {
#ifndef Q_OS_WIN
    struct stat st {};
    if (::stat(QFile::encodeName(originale).constData(), &st) == 0) ::fchmod(fd_, st.st_mode & 07777);
#else
    Q_UNUSED(originale);
#endif
  }

  bool chiudi() {
#ifdef Q_OS_WIN
    if (h_ == INVALID_HANDLE_VALUE) return errore_ == 0;
    const bool ok = CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
#else
    if (fd_ < 0) return errore_ == 0;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
#endif
    return ok ? errore_ == 0 : fallito();
  }

 private:
  bool fallito(int codice = 0) {
    if (errore_ == 0) errore_ = codice != 0 ? codice : ultimo_errore();
    return false;
  }
#ifdef Q_OS_WIN
  HANDLE h_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
#endif
  int errore_ = 0;
};

// Reads a whole file through the system's own calls, so that a failure
// keeps the system's code (Qt's QFile gives only its text, in English).
bool leggi_con_il_sistema(const QString& percorso, QByteArray& dati, int& errore) {
#ifdef Q_OS_WIN
  // Shared every way, as an editor reading it would be: only a program that shares nothing keeps us out.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errore = ultimo_errore();
    return false;
  }
  char blocco[64 * 1024];
  for (;;) {
    DWORD letti = 0;
    if (!ReadFile(h, blocco, sizeof blocco, &letti, nullptr)) {
      errore = ultimo_errore();
      CloseHandle(h);
      return false;
    }
    if (letti == 0) break;
    dati.append(blocco, static_cast<qsizetype>(letti));
  }
  CloseHandle(h);
  return true;
#else
  const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    errore = ultimo_errore();
    return false;
  }
  char blocco[64 * 1024];
  for (;;) {
    const ssize_t letti = ::read(fd, blocco, sizeof blocco);
    if (letti < 0 && errno == EINTR) continue;
    if (letti < 0) {
      errore = ultimo_errore();
      ::close(fd);
      return false;
    }
    if (letti == 0) break;
    dati.append(blocco, static_cast<qsizetype>(letti));
  }
  ::close(fd);
  return true;
#endif
}

#ifdef Q_OS_WIN
// Whether another program holds the file open without letting it be replaced.
bool in_uso(const QString& percorso) {
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso).utf16()), DELETE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}
#endif

bool rinomina(const QString& da, const QString& a, int& errore) {
#ifdef Q_OS_WIN
  // A file that another process is replacing, or that a virus scanner or the
  // indexer holds for a moment, refuses to be replaced: try again briefly.
  for (int tentativo = 0; tentativo < 40; ++tentativo) {
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(da).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(a).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    errore = static_cast<int>(GetLastError());
    if (errore != ERROR_ACCESS_DENIED && errore != ERROR_SHARING_VIOLATION && errore != ERROR_LOCK_VIOLATION) break;
    Sleep(25);
  }
  // Windows refuses a file held open by another program as "access denied": say what it is.
  if (errore == ERROR_ACCESS_DENIED && in_uso(a)) errore = ERROR_SHARING_VIOLATION;
  return false;
#else
  if (::rename(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0) {
    // The rename itself lasts only once the folder is synced.
    const int d = ::open(QFile::encodeName(QFileInfo(a).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (d >= 0) {
      const bool ok = ::fsync(d) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
      const int e = errno;
      ::close(d);
      if (!ok) {
        errore = e;
        return false;
      }
    }
    return true;
  }
  errore = ultimo_errore();
  return false;
#endif
}

QString temporaneo_per(const QString& destinazione) {
  static const char cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString coda;
  for (int i = 0; i < kCifreTemporaneo; ++i) coda += QLatin1Char(cifre[QRandomGenerator::global()->bounded(36)]);
  return destinazione + kMarcaTemporaneo + coda;
}

}  // namespace

QString non_scrivibile(const Cartella& cartella, const QString& nome) {
  const QFileInfo info(cartella.file(nome));
  if (!info.exists()) return {};
  if (info.isDir()) return QStringLiteral("esiste una cartella con questo nome");
  // A FIFO would block the program when opened, a device would take the bytes.
  if (!info.isFile()) return QStringLiteral("al suo posto c'è un file speciale (dispositivo, FIFO o socket)");
  const QFile::Permissions scrittura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  if (!info.isWritable() || !(info.permissions() & scrittura)) return QStringLiteral("il file è in sola lettura");
  return {};
}

QString sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati) {
  // An atomic replace would rename over a read-only file without a word.
  QString impedimento = non_scrivibile(cartella, nome);
  if (!impedimento.isEmpty()) return impedimento;

  QString destinazione = cartella.file(nome);
  const QFileInfo info(destinazione);
  if (info.isSymLink()) destinazione = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();

  const QString temporaneo = temporaneo_per(destinazione);
  FileNuovo f(temporaneo);
  if (!f.aperto()) return motivo_di_sistema(f.errore());
  if (info.exists()) f.permessi_di(destinazione);
  int errore = 0;
  const bool scritto = f.scrivi(dati) && f.sincronizza();
  const bool chiuso = f.chiudi();
  if (!scritto || !chiuso) errore = f.errore();
  if (errore == 0 && rinomina(temporaneo, destinazione, errore)) return {};
  QString motivo = motivo_di_sistema(errore);
  if (QFile::exists(temporaneo) && !QFile::remove(temporaneo))
    motivo += QStringLiteral("; è rimasto il file temporaneo «%1»").arg(QDir::toNativeSeparators(temporaneo));
  return motivo;
}

QString leggi_tutto(const Cartella& cartella, const QString& nome, QByteArray& dati, bool& esiste) {
  dati.clear();
  esiste = false;
  QString impedimento = non_scrivibile(cartella, nome);
  if (!impedimento.isEmpty()) return impedimento;
  const QString percorso = cartella.file(nome);
  if (!QFileInfo::exists(percorso)) return {};
  esiste = true;
  int errore = 0;
  if (!leggi_con_il_sistema(percorso, dati, errore)) {
    dati.clear();
    return QStringLiteral("non si riesce a leggerlo: %1").arg(motivo_di_sistema(errore));
  }
  return {};
}

Blocco::Tentativo Blocco::prova() {
#ifdef Q_OS_WIN
  if (h_) return Tentativo::Preso;
  // Opened with no sharing: the next copy's open fails until this handle
  // closes, which also deletes the file, even when the process is killed.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(percorso_).utf16()),
                         GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errore_ = ultimo_errore();
    // Access is also refused to a lock file being deleted by the copy that held it.
    const auto codice = static_cast<DWORD>(errore_);
    const bool altrui =
        codice == ERROR_SHARING_VIOLATION || (codice == ERROR_ACCESS_DENIED && QFileInfo::exists(percorso_));
    return altrui ? Tentativo::Occupato : Tentativo::Errore;
  }
  h_ = h;
  return Tentativo::Preso;
#else
  if (fd_ >= 0) return Tentativo::Preso;
  const QByteArray nome = QFile::encodeName(percorso_);
  // Not through a link: the lock is this file, never one elsewhere.
  const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    errore_ = ultimo_errore();
    return Tentativo::Errore;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    errore_ = ultimo_errore();
    ::close(fd);
    return errore_ == EWOULDBLOCK || errore_ == EINTR ? Tentativo::Occupato : Tentativo::Errore;
  }
  // The copy that held it removes the file before giving it back: a lock on a
  // file that is no longer there guards nothing, try again.
  struct stat tenuto {};
  struct stat presente {};
  if (::fstat(fd, &tenuto) != 0 || ::stat(nome.constData(), &presente) != 0 || tenuto.st_dev != presente.st_dev ||
      tenuto.st_ino != presente.st_ino) {
    ::close(fd);
    return Tentativo::Occupato;
  }
  fd_ = fd;
  return Tentativo::Preso;
#endif
}

Blocco::~Blocco() {
#ifdef Q_OS_WIN
  if (h_) CloseHandle(static_cast<HANDLE>(h_));
#else
  if (fd_ >= 0) {
    ::unlink(QFile::encodeName(percorso_).constData());  // while still held: see prova()
    ::close(fd_);
  }
#endif
}

void rimuovi_temporanei_orfani(const Cartella& cartella) {
  // Another instance's write lasts milliseconds: older ones were cut short.
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QStringList nomi =
      cartella.dir().entryList({QStringLiteral("*") + kMarcaTemporaneo + QString(kCifreTemporaneo, QLatin1Char('?'))},
                               QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& n : nomi) {
    const QFileInfo info(cartella.file(n));
    if (info.lastModified().toUTC() < limite) QFile::remove(info.absoluteFilePath());
  }
}

}  // namespace output
