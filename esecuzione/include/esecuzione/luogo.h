// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where runs are made: what both the windows' run of one case and a series take.

#include "output/fonti_diagramma.h"
#include "output/tele.h"
#include "sistema/cartella.h"

namespace esecuzione {

// Every object outlives the runs made with it.
struct Luogo {
  output::FontiDiagramma& fonti;  // the thread that makes the runs only
  output::Tele& tele;
  const sistema::Cartella& cartella;
};

}  // namespace esecuzione
