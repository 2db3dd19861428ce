// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/errori_sistema.h"

#include <cerrno>

namespace sistema {

// Maps an errno value to a short Italian reason, grouping codes that mean the same to the user.
// The space and quota cases return the shared constants that consiglio_senza_spazio searches for,
// so a different wording here would lose its advice.
QString motivo_di_sistema(int codice) {
  switch (codice) {
    case ENOSPC: return kSpazioEsaurito;
    case EACCES:
    case EPERM: return QStringLiteral("permesso negato");
    case EROFS: return QStringLiteral("il file system è in sola lettura");
#ifdef EDQUOT
    case EDQUOT: return kQuotaSuperata;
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
  // Keeps the number, so an unlisted code can still be identified.
  return QStringLiteral("errore del sistema %1: %2").arg(codice).arg(qt_error_string(codice));
}

// Call it straight after the failure: a later library call may overwrite errno.
int ultimo_errore() {
  return errno;
}

}  // namespace sistema
