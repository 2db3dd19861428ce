// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A case made ready to be written, as both programs' runs make it: checked,
// then its grid, its diagram's layout and font, and its picture.

#include <QImage>
#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/diagramma.h"
#include "output/fonti_diagramma.h"
#include "output/tele.h"
#include "sistema/risultato.h"

namespace esecuzione {

// Why the case of `p` cannot be drawn or written (for the user), as the run
// would refuse it; nothing otherwise. No font, no file, no layout kept: a
// check as cheap as the calculation, for every case of a series before the
// first is written.
sistema::Riuscita verifica(const calc::ParametriFondazione& p);

// A case ready to be written: the grid, the layout and the font, and the
// picture already painted where the platform paints text on one thread only.
struct Preparato {
  calc::StressGrid grid;
  output::Disegno disegno;
  QString famiglia;
  QImage dipinta;  // null until painted

  // On the thread that completes the run.
  QImage immagine(output::Tele& tele) const;
};

// The first half, on the thread that owns `fonti`; the JPEG encoder is loaded here too.
sistema::Risultato<Preparato> prepara(const calc::ParametriFondazione& p, output::FontiDiagramma& fonti,
                                      output::Tele& tele);

// The same in two steps, so that the calculation can leave the thread that
// owns the fonts: the diagram's font (or why there is none), on that thread...
sistema::Risultato<QString> carattere_del_diagramma(output::FontiDiagramma& fonti);

// ...then the case with it, on any thread where output::pittura_su_ogni_filo()
// (otherwise on that one too). A case that cannot be drawn says so before a
// missing font, as prepara() does.
sistema::Risultato<Preparato> prepara_con(const calc::ParametriFondazione& p,
                                          const sistema::Risultato<QString>& famiglia, output::Tele& tele);

}  // namespace esecuzione
