#pragma once
// The program's messages on its standard output and error, in UTF-8.

#include <QString>

namespace calcola {

// Call once at start: Windows' console shows UTF-8 only once told so.
void prepara_console();

void scrivi_uscita(const QString& testo);
void scrivi_errore(const QString& testo);

}  // namespace calcola
