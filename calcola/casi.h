#pragma once
// The cases of one run of the command-line program: each the foundation
// form's three values, read from options or from a file of lines.

#include <QList>
#include <QString>

#include "sistema/risultato.h"

namespace calcola {

struct Caso {
  double base = 0;
  double ammorsamento = 0;
  double tensione = 0;
  QString testo[3];  // as given, for the CSV
};

// The cases read, or why not, for the user, naming the field or the line.
using Casi = sistema::Risultato<QList<Caso>>;

// One case from the three texts, as the window reads its three fields.
sistema::Risultato<Caso> leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione);

// One case per line, "base;ammorsamento;tensione"; blank lines and lines
// starting with "#" are skipped. `origine` names the file in messages.
Casi leggi_casi(const QString& testo, const QString& origine);

}  // namespace calcola
