// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "sistema/risultato.h"

namespace output {

// Checks NOME FILE before it names the report "<nome>.html" in the working
// folder: the name must stay inside that folder and be a file name that every
// desktop system accepts; otherwise the reason, in Italian.
sistema::Riuscita controlla_nome_file(const QString& nome);

// Whether the program writes a file of this name in the working folder, in
// the exact form it gives it: the picture, and a report "<NOME>.html" or its
// copy "<NOME>.html.bak" for a NOME that passes the checks above. Only for
// such files are the temporaries left by a killed write removed.
bool file_del_programma(const QString& nome);

// Whether this is the record of an addition to such a report, and so a name
// the start-up looks at.
bool registro_del_programma(const QString& nome);

}  // namespace output
