#pragma once
// The cases of one run of the command-line program: each the foundation
// form's three values, read from options or from a file of lines.

#include <QList>
#include <QString>

namespace calcola {

struct Caso {
  double base = 0;
  double ammorsamento = 0;
  double tensione = 0;
  QString testo[3];  // as given, for the CSV
};

struct Casi {
  QList<Caso> casi;
  QString errore;  // for the user, naming the field or the line; empty when all were read
};

// One case from the three texts, as the window reads its three fields.
Casi leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione);

// One case per line, "base;ammorsamento;tensione"; blank lines and lines
// starting with "#" are skipped. `origine` names the file in messages.
Casi leggi_casi(const QString& testo, const QString& origine);

}  // namespace calcola
