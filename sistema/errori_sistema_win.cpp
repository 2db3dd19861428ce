// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/errori_sistema.h"

#include <windows.h>

namespace sistema {

// Maps a Windows error code to the same kind of short Italian reason, with the number and the
// system's own text for unlisted codes. Disk-full and quota codes return the shared constants that
// consiglio_senza_spazio looks for.
QString motivo_di_sistema(int codice) {
  switch (static_cast<DWORD>(codice)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kSpazioEsaurito;
    case ERROR_ACCESS_DENIED: return QStringLiteral("permesso negato");
    case ERROR_WRITE_PROTECT: return QStringLiteral("il disco è protetto da scrittura");
    case ERROR_NOT_ENOUGH_QUOTA: return kQuotaSuperata;
    case ERROR_FILE_TOO_LARGE: return QStringLiteral("file troppo grande");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return QStringLiteral("la cartella non esiste");
    // rinomina_sopra changes an access-denied refusal to ERROR_SHARING_VIOLATION when the target
    // is held open, which selects this text.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return QStringLiteral("il file è in uso da un altro programma");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_GEN_FAILURE: return QStringLiteral("errore di lettura o scrittura del disco");
    default: break;
  }
  return QStringLiteral("errore del sistema %1: %2").arg(codice).arg(qt_error_string(codice));
}

// The calling thread's last error, which a later API call may replace; motivo_di_sistema casts the
// int back to DWORD unchanged.
int ultimo_errore() {
  return static_cast<int>(GetLastError());
}

}  // namespace sistema
