// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One results run as the windows make it, in the writer's two stages
// (sistema::Scrivano::accoda_in_due). Made on the thread that owns the fonts,
// where only the font is looked up (and, where the platform paints text on
// that thread only, the grid, the layout and the picture too); its first
// stage paints the picture, encodes it and shows it; its second saves it as
// "intelaiata.jpg" and adds one results section to the report. A case that
// cannot be drawn is told as every outcome is, by the first stage: later, and
// after the runs queued before it.

#include "calc/griglia_tensioni.h"
#include "esecuzione/luogo.h"
#include "esecuzione/mostra_e_salva.h"
#include "output/dati_generali.h"
#include "sistema/scrivano.h"
#include "sistema/visualizzatore.h"

namespace esecuzione {

struct UnCaso {
  sistema::Scrivano::Preparazione prima;
  // Where the writer paints the picture, it waits for the window's answer to
  // the click: on two processors both would share them, and the answer is
  // what the user is looking at. Where the picture is painted here, it already is.
  sistema::Scrivano::Avvio avvio;
};

// The run of case `p` with the confirmed general data `dati` (the job keeps
// its own copies: the user may change them meanwhile).
UnCaso un_caso(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, const Luogo& luogo,
               Vetrina vetrina);

// A run that paints one diagram, encodes it and makes the viewer's folder,
// then throws it away, so that the first real run does not wait for the font
// database, the glyph cache, the picture's memory, the JPEG plugin and the
// folder. Writes nothing in the working folder, shows nothing; empty when the
// diagram cannot be painted (the real run tells why).
sistema::Scrivano::Preparazione caso_di_prova(const Luogo& luogo, sistema::Visualizzatore& visualizzatore);

}  // namespace esecuzione
