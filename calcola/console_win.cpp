// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <cerrno>

#include "calcola/console.h"

namespace calcola {

void prepara_console() {
  SetConsoleOutputCP(CP_UTF8);
}

// The C runtime's errno values are not Windows' error codes: the ones a write
// to the standard output meets, in Italian, and the number for the rest.
QString motivo_della_libreria_c(int codice) {
  switch (codice) {
    case ENOSPC: return QStringLiteral("spazio esaurito sul disco");
    case EPIPE: return QStringLiteral("chi leggeva ha chiuso il canale");
    case EBADF: return QStringLiteral("l'uscita non è aperta in scrittura");
    default: return QStringLiteral("errore di scrittura (codice %1)").arg(codice);
  }
}

bool errore_su_terminale() {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}

}  // namespace calcola
