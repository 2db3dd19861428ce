#pragma once
// The program's messages on its standard output and error, in UTF-8.

#include <QByteArray>
#include <QString>

namespace calcola {

// Call once at start: Windows' console shows UTF-8 only once told so.
void prepara_console();

// False when the bytes did not all go (a full disk, a closed pipe).
bool scrivi_uscita(const QByteArray& byte);
bool scrivi_uscita(const QString& testo);
void scrivi_errore(const QString& testo);

// Whether the standard error is a terminal: where a progress line is read.
bool errore_su_terminale();

}  // namespace calcola
