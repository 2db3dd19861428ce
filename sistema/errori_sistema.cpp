// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/errori_sistema.h"

namespace sistema {

// Matches by substring, so a reason wrapped in a longer message still gets the advice; any other
// reason gives an empty string.
QString consiglio_senza_spazio(const QString& motivo) {
  if (!motivo.contains(kSpazioEsaurito) && !motivo.contains(kQuotaSuperata)) return {};
  return QStringLiteral("Liberare spazio sul disco, o scegliere un'altra cartella di lavoro, e ripetere.");
}

}  // namespace sistema
