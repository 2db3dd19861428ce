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

}  // namespace sistema
