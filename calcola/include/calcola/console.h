// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's messages on its standard output and error, in UTF-8.

#include <QByteArray>
#include <QString>

#include "sistema/risultato.h"

namespace calcola {

// Call once at start, before anything opens a file: Windows' console shows
// UTF-8 only once told so; on POSIX a standard descriptor left closed is made /dev/null.
void prepara_console();

// The reason, in Italian, when the bytes did not all go (a full disk, a closed pipe).
sistema::Riuscita scrivi_uscita(const QByteArray& byte);
sistema::Riuscita scrivi_uscita(const QString& testo);
void scrivi_errore(const QString& testo);

// The C library's error `codice` (errno) in Italian.
QString motivo_della_libreria_c(int codice);

// Whether the standard error is a terminal: where a progress line is read.
bool errore_su_terminale();

}  // namespace calcola
