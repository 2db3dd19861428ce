// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operating system's reasons in the user's words.

#include <QString>

namespace sistema {

// The reason for error `codice` (errno, or GetLastError on Windows): the
// common ones in Italian, the rest in the system's own words.
QString motivo_di_sistema(int codice);

// The calling thread's last error code, as motivo_di_sistema takes it.
int ultimo_errore();

// A disk with no room left, in motivo_di_sistema's words.
inline const QString kSpazioEsaurito = QStringLiteral("spazio esaurito sul disco");
inline const QString kQuotaSuperata = QStringLiteral("quota del disco superata");

// What to do after a write that failed for `motivo`, when the disk has no room
// left (checking the folder would not help); empty for every other reason.
QString consiglio_senza_spazio(const QString& motivo);

}  // namespace sistema
