// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/risultato.h"

#include <cstdio>
#include <cstdlib>

namespace sistema {

// Writes the failed step's reason to standard error, then aborts, so control never returns to the
// caller.
void valore_di_un_fallimento(const QString& motivo) {
  std::fprintf(stderr, "Errore interno: letto il valore di un passo non riuscito (%s)\n", motivo.toUtf8().constData());
  std::abort();
}

}  // namespace sistema
