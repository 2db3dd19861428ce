// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include "calcola/console.h"
#include "sistema/errori_sistema.h"

namespace calcola {

void prepara_console() {}  // a terminal here takes UTF-8 as it comes

// On POSIX the C library's errors are the system's.
QString motivo_della_libreria_c(int codice) {
  return sistema::motivo_di_sistema(codice);
}

bool errore_su_terminale() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace calcola
