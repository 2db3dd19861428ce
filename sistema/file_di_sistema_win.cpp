// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/file_di_sistema.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include <QDir>
#include <QTimeZone>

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

// At most `quanti` bytes of `f` from offset `da` (the handle's position moves); fewer where the file ends first.
Risultato<QByteArray> leggi_da(HANDLE f, qint64 da, qint64 quanti) {
  QByteArray dati(static_cast<qsizetype>(quanti), Qt::Uninitialized);
  qint64 letti_in_tutto = 0;
  while (letti_in_tutto < quanti) {
    DWORD letti = 0;
    OVERLAPPED dove{};
    dove.Offset = static_cast<DWORD>(static_cast<quint64>(da + letti_in_tutto) & 0xFFFFFFFFu);
    dove.OffsetHigh = static_cast<DWORD>(static_cast<quint64>(da + letti_in_tutto) >> 32);
    const DWORD parte = static_cast<DWORD>(std::min<qint64>(quanti - letti_in_tutto, 1 << 30));
    if (!ReadFile(f, dati.data() + letti_in_tutto, parte, &letti, &dove)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return di_sistema();
    }
    if (letti == 0) break;
    letti_in_tutto += letti;
  }
  dati.truncate(static_cast<qsizetype>(letti_in_tutto));
  return dati;
}

// What keeps an entry from being one of the program's small files, or empty.
QString cosa_non_va(HANDLE f, const BY_HANDLE_FILE_INFORMATION& info, qint64 massimo) {
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return QStringLiteral("è un collegamento");
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return QStringLiteral("è una cartella");
  if (GetFileType(f) != FILE_TYPE_DISK) return QStringLiteral("è un file speciale");
  if (info.nNumberOfLinks != 1) return QStringLiteral("ha più di un nome (un collegamento fisico)");
  const qint64 dimensione = (qint64{info.nFileSizeHigh} << 32) | qint64{info.nFileSizeLow};
  if (dimensione > massimo) return QStringLiteral("è più lungo di %1 byte").arg(massimo);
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

Riuscita FileNuovo::permessi_di(const QString&) {
  return {};
}

Risultato<std::unique_ptr<FileInCoda>> FileInCoda::apri(const QString& percorso) {
  QString p;
  HANDLE f = INVALID_HANDLE_VALUE;
  DWORD errore = 0;
  // Readers may go on reading; a program holding it for a moment (a scanner, the indexer) is waited for briefly.
  for (int tentativo = 0; tentativo < kTentativiDiRinomina; ++tentativo) {
    f = CreateFileW(nativo(percorso, p), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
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
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileSizeEx(f, &dimensione) || !SetFilePointerEx(f, zero, nullptr, FILE_END) ||
      !GetFileInformationByHandle(f, &info))
    return di_sistema();
  coda->lunghezza_ = dimensione.QuadPart;
  coda->identita_ = {info.dwVolumeSerialNumber,
                     (std::uint64_t{info.nFileIndexHigh} << 32) | std::uint64_t{info.nFileIndexLow}};
  return coda;
}

Risultato<QByteArray> FileInCoda::leggi(qint64 da, qint64 quanti) {
  return leggi_da(h(maniglia_), da, quanti);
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
  Risultato<QByteArray> letti = leggi_da(f, da, quanti);
  CloseHandle(f);
  return letti;
}

Risultato<std::optional<QByteArray>> leggi_file_piccolo(const QString& percorso, qint64 massimo) {
  QString p;
  // The entry itself, not what a link points to; a folder opens only with backup semantics, and is refused below.
  HANDLE f = CreateFileW(nativo(percorso, p), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (f == INVALID_HANDLE_VALUE) {
    const DWORD e = GetLastError();
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return std::optional<QByteArray>();
    return fallito(QStringLiteral("non si riesce ad aprire (%1)").arg(motivo_di_sistema(static_cast<int>(e))));
  }
  const struct Chiuso {
    HANDLE f;
    ~Chiuso() { CloseHandle(f); }
  } chiuso{f};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(f, &info))
    return fallito(
        QStringLiteral("non si riesce a leggere (%1)").arg(motivo_di_sistema(static_cast<int>(GetLastError()))));
  if (const QString cosa = cosa_non_va(f, info, massimo); !cosa.isEmpty()) return fallito(cosa);
  Risultato<QByteArray> letti = leggi_da(f, 0, massimo + 1);
  if (!letti) return fallito(QStringLiteral("non si riesce a leggere (%1)").arg(letti.motivo()));
  // Grown since it was looked at.
  if (letti->size() > massimo) return fallito(QStringLiteral("è più lungo di %1 byte").arg(massimo));
  return std::optional<QByteArray>(std::move(letti).valore());
}

bool rimuovi_se_abbandonato(const QString& percorso, const QDateTime& limite) {
  QString p;
  // Sharing nothing: refused while its writer, or any other program, has it open.
  HANDLE f = CreateFileW(nativo(percorso, p), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  bool rimosso = false;
  if (GetFileInformationByHandle(f, &info) && cosa_non_va(f, info, std::numeric_limits<qint64>::max()).isEmpty()) {
    const quint64 tempo = (quint64{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    // FILETIME counts 100 ns from 1601; the Unix epoch is 11,644,473,600 s later.
    const qint64 ms = static_cast<qint64>(tempo / 10000) - qint64{11644473600000};
    FILE_DISPOSITION_INFO via{TRUE};
    rimosso = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()) < limite &&
              SetFileInformationByHandle(f, FileDispositionInfo, &via, sizeof via);
  }
  CloseHandle(f);
  return rimosso;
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
