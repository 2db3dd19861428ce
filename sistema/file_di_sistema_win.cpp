#include "sistema/file_di_sistema.h"

#include <windows.h>

#include <algorithm>

#include <QDir>

#include "sistema/errori_sistema.h"

namespace sistema {

namespace {

Motivo di_sistema(DWORD codice = GetLastError()) {
  return fallito(motivo_di_sistema(static_cast<int>(codice)));
}

HANDLE h(std::intptr_t maniglia) {
  return reinterpret_cast<HANDLE>(maniglia);
}

const wchar_t* nativo(const QString& percorso, QString& appoggio) {
  appoggio = QDir::toNativeSeparators(percorso);
  return reinterpret_cast<const wchar_t*>(appoggio.utf16());
}

// Whether another program holds the file open without letting it be replaced.
bool in_uso(const QString& percorso) {
  QString p;
  HANDLE f = CreateFileW(nativo(percorso, p), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    CloseHandle(f);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

Riuscita scrivi_su(HANDLE f, const QByteArray& dati) {
  const char* p = dati.constData();
  qint64 resto = dati.size();
  while (resto > 0) {
    DWORD scritti = 0;
    const DWORD parte = static_cast<DWORD>(std::min<qint64>(resto, 1 << 30));
    if (!WriteFile(f, p, parte, &scritti, nullptr)) return di_sistema();
    if (scritti == 0) return di_sistema(ERROR_HANDLE_DISK_FULL);
    p += scritti;
    resto -= scritti;
  }
  return {};
}

Riuscita chiudi_maniglia(std::intptr_t& maniglia) {
  if (maniglia == -1) return {};
  const bool ok = CloseHandle(h(maniglia));
  maniglia = -1;
  if (!ok) return di_sistema();
  return {};
}

}  // namespace

Risultato<std::unique_ptr<FileNuovo>> FileNuovo::crea(const QString& percorso) {
  QString p;
  HANDLE f = CreateFileW(nativo(percorso, p), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return di_sistema();
  std::unique_ptr<FileNuovo> nuovo(new FileNuovo);
  nuovo->maniglia_ = reinterpret_cast<std::intptr_t>(f);
  return nuovo;
}

FileInScrittura::~FileInScrittura() {
  if (maniglia_ != -1) CloseHandle(h(maniglia_));
}

Riuscita FileInScrittura::scrivi(const QByteArray& dati) {
  return scrivi_su(h(maniglia_), dati);
}

Riuscita FileInScrittura::sincronizza() {
  if (!FlushFileBuffers(h(maniglia_))) return di_sistema();
  return {};
}

Riuscita FileInScrittura::chiudi() {
  return chiudi_maniglia(maniglia_);
}

void FileNuovo::permessi_di(const QString&) {}

Risultato<std::unique_ptr<FileInCoda>> FileInCoda::apri(const QString& percorso) {
  QString p;
  HANDLE f = INVALID_HANDLE_VALUE;
  DWORD errore = 0;
  // Readers may go on reading; a program holding it for a moment (a scanner, the indexer) is waited for briefly.
  for (int tentativo = 0; tentativo < kTentativiDiRinomina; ++tentativo) {
    f = CreateFileW(nativo(percorso, p), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) break;
    errore = GetLastError();
    if (errore != ERROR_SHARING_VIOLATION && errore != ERROR_LOCK_VIOLATION) break;
    Sleep(kPausaTraITentativi);
  }
  if (f == INVALID_HANDLE_VALUE) return di_sistema(errore);
  std::unique_ptr<FileInCoda> coda(new FileInCoda);
  coda->maniglia_ = reinterpret_cast<std::intptr_t>(f);  // closed with it, whatever happens below
  LARGE_INTEGER dimensione{};
  LARGE_INTEGER zero{};
  if (!GetFileSizeEx(f, &dimensione) || !SetFilePointerEx(f, zero, nullptr, FILE_END)) return di_sistema();
  coda->lunghezza_ = dimensione.QuadPart;
  return coda;
}

Riuscita FileInCoda::tronca(qint64 lunghezza) {
  LARGE_INTEGER dove{};
  dove.QuadPart = lunghezza;
  if (!SetFilePointerEx(h(maniglia_), dove, nullptr, FILE_BEGIN) || !SetEndOfFile(h(maniglia_))) return di_sistema();
  return {};
}

Risultato<QByteArray> leggi_parte(const QString& percorso, qint64 da, qint64 quanti) {
  QString p;
  HANDLE f = CreateFileW(nativo(percorso, p), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return di_sistema();
  LARGE_INTEGER dove{};
  dove.QuadPart = da;
  if (!SetFilePointerEx(f, dove, nullptr, FILE_BEGIN)) {
    const DWORD e = GetLastError();
    CloseHandle(f);
    return di_sistema(e);
  }
  QByteArray dati(static_cast<qsizetype>(quanti), Qt::Uninitialized);
  qint64 letti_in_tutto = 0;
  while (letti_in_tutto < quanti) {
    DWORD letti = 0;
    const DWORD parte = static_cast<DWORD>(std::min<qint64>(quanti - letti_in_tutto, 1 << 30));
    if (!ReadFile(f, dati.data() + letti_in_tutto, parte, &letti, nullptr)) {
      const DWORD e = GetLastError();
      CloseHandle(f);
      return di_sistema(e);
    }
    if (letti == 0) break;
    letti_in_tutto += letti;
  }
  CloseHandle(f);
  dati.truncate(static_cast<qsizetype>(letti_in_tutto));
  return dati;
}

bool in_scrittura(const QString& percorso) {
  QString p;
  // A FileNuovo shares nothing: while its writer lives, every other open is refused.
  HANDLE f = CreateFileW(nativo(percorso, p), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    CloseHandle(f);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

Riuscita rimuovi_file(const QString& percorso) {
  QString p;
  if (!DeleteFileW(nativo(percorso, p))) {
    const DWORD e = GetLastError();
    if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND) return di_sistema(e);
  }
  return {};
}

// Windows has no folder sync: a removal is written through by the file system's own journal.
Riuscita sincronizza_cartella(const QString&) {
  return {};
}

Risultato<Rinominato> rinomina_sopra(const QString& da, const QString& a) {
  QString p_da;
  QString p_a;
  DWORD errore = 0;
  // A file that another process is replacing, or that a virus scanner or the
  // indexer holds for a moment, refuses to be replaced: try again briefly.
  for (int tentativo = 0; tentativo < kTentativiDiRinomina; ++tentativo) {
    // Write-through: the move is on the disk when it returns, as a synced folder is elsewhere.
    if (MoveFileExW(nativo(da, p_da), nativo(a, p_a), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return Rinominato{};
    errore = GetLastError();
    if (errore != ERROR_ACCESS_DENIED && errore != ERROR_SHARING_VIOLATION && errore != ERROR_LOCK_VIOLATION) break;
    Sleep(kPausaTraITentativi);
  }
  // Windows refuses a file held open by another program as "access denied": say what it is.
  if (errore == ERROR_ACCESS_DENIED && in_uso(a)) errore = ERROR_SHARING_VIOLATION;
  return di_sistema(errore);
}

}  // namespace sistema
