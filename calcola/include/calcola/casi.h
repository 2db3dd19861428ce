// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cases of one run of the command-line program: each the foundation
// form's three values, read from options or from a file of lines. Kept as
// three numbers and a line number, so that a series of a hundred thousand
// cases takes a few megabytes.

#include <QString>

#include <functional>
#include <vector>

#include "sistema/risultato.h"

namespace calcola {

struct Caso {
  double base = 0;
  double ammorsamento = 0;
  double tensione = 0;
  int riga = 0;  // in the cases file; 0 for a case given by options
};

// The cases read, or why not, for the user, naming the field or the line.
using Casi = sistema::Risultato<std::vector<Caso>>;

// One case from the three texts, as the window reads its three fields, and
// checked as the run checks it (a base of 0, values out of scale).
sistema::Risultato<Caso> leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione);

// One case per line, "base;ammorsamento;tensione", each with a decimal point
// or a decimal comma ("1,5;2;3"); blank lines and lines
// whose first character other than a space is "#" are skipped. `origine`
// names the file in messages ("FILE, riga N: …"); empty for standard input
// ("riga N: …").
// `passo`, when given, is told every few lines how many have been read;
// false from it stops the reading, and the reason says so.
Casi leggi_casi(const QString& testo, const QString& origine, const std::function<bool(qint64 righe)>& passo = {});

// What leggi_casi() gives when `passo` stopped it.
inline const QString kVerificaInterrotta =
    QStringLiteral("Interrotto durante la verifica dei casi: non è stato scritto nulla.");

// A line as a message quotes it: cut short past 80 characters.
QString citazione(const QString& riga);

}  // namespace calcola
