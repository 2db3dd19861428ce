// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stress diagram as a list of drawing primitives, in drawing order, with
// real-valued pixel positions (row 0 at the top). Pure geometry: painting it
// is pittore.h's job, so the layout is testable without pixels.

#include <string>
#include <vector>

#include "calc/griglia_tensioni.h"
#include "sistema/risultato.h"

namespace output {

constexpr int BB = 600;  // picture width, pixels
constexpr int HH = 600;  // picture height, pixels
constexpr int kPixelTitolo = 20;

enum class Colore { Bianco, Blu, Nero };
enum class Carattere { Quote, Titolo };

struct Primitiva {
  enum class Tipo { Testo, Linea };
  Tipo tipo = Tipo::Testo;
  double x1 = 0, y1 = 0;  // a text's box top-left corner, or a line's start
  double x2 = 0, y2 = 0;  // a line's end
  std::string testo;
  Carattere carattere = Carattere::Quote;
  Colore colore = Colore::Blu;
  int spessore = 0;  // line width in pixels
};

struct Disegno {
  int pixel_quote = 0;  // value font size
  int pixel_titolo = kPixelTitolo;
  std::vector<Primitiva> primitive;
};

// Value font size: whole part of 2.0 * x_max / B up to B = 60 and of
// 2.5 * x_max / B from B = 90; between them the 2.0 rule. Kept within
// [1, kPixelQuoteMassimi]: the rows of values always stand 28.7 pixels apart
// (600 * 1.4 / 19.5, whatever the inputs), and a taller font runs each row
// into the next, up to a black blot (664 pixels at B = 0.61, D = 100). The
// rule's own size stays wherever it is below that: with the form's call
// (C = B, d = 0), for D/B up to 5.15 (B below 90) or 3.7 (B from 90).
constexpr int kPixelQuoteMassimi = 28;
int pixel_quote(double x_max, double B);

// The primitives, or why the values cannot be drawn (for the user).
sistema::Risultato<Disegno> componi_diagramma(const calc::StressGrid& grid, const calc::ParametriFondazione& p);

// Whether componi_diagramma() would lay it out, and the same reason where it
// would not; nothing is laid out (a check for every case of a series).
sistema::Riuscita diagramma_possibile(const calc::StressGrid& grid, const calc::ParametriFondazione& p);

}  // namespace output
