// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram of a case painted as the runs paint it, with output's own steps.

#include <QImage>

#include "calc/griglia_tensioni.h"
#include "output/diagramma.h"
#include "output/fonti_diagramma.h"
#include "output/pittore.h"

// Every case given here can be drawn and the fonts have a face: a test fails otherwise.
inline QImage diagramma_di_prova(const calc::ParametriFondazione& p, output::FontiDiagramma& fonti) {
  const sistema::Risultato<output::Disegno> disegno = output::componi_diagramma(calc::calcola_tensioni(p).grid, p);
  const sistema::Risultato<QString> famiglia = output::trova_font(fonti);
  if (!disegno || !famiglia) return {};
  return output::dipingi(*disegno, *famiglia);
}
