#pragma once

#include <QString>

#include "sistema/risultato.h"

namespace output {

// Checks NOME FILE before it names the report "<nome>.html" in the working
// folder: the name must stay inside that folder and be a file name that every
// desktop system accepts; otherwise the reason, in Italian.
sistema::Riuscita controlla_nome_file(const QString& nome);

}  // namespace output
