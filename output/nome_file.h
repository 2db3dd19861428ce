#pragma once

#include <QString>

namespace output {

// Checks NOME FILE before it names the report "<nome>.html" in the working
// folder: the name must stay inside that folder and be a file name that every
// desktop system accepts. Returns the reason, in Italian, or an empty string.
QString controlla_nome_file(const QString& nome);

}  // namespace output
