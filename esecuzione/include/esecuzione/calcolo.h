#pragma once
// The results run that both programs make, from one case's values to the
// files, with the words the user is told at each step. Two halves: what can
// refuse the case before anything is written (the font on the thread that
// owns the fonts, the calculation there or on the writer), then the picture
// shown and saved and the section added to the report (on any thread).

#include <QImage>
#include <QString>

#include "calc/griglia_tensioni.h"
#include "esecuzione/mostra_e_salva.h"
#include "output/dati_generali.h"
#include "output/diagramma.h"
#include "output/fonti_diagramma.h"
#include "output/tele.h"
#include "sistema/cartella.h"
#include "sistema/esito.h"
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

// The picture encoded and shown when there is a `vetrina`: the part of the
// writing that needs no disk but the viewer's copy.
sistema::Risultato<Mostrato> mostra_diagramma(const Preparato& caso, output::Tele& tele,
                                              const sistema::Cartella& cartella, const Vetrina* vetrina);

// After mostra_diagramma(): the picture saved, then one results section added to the report of `dati`.
sistema::Esito salva_e_stampa(const Mostrato& mostrato, const calc::StressGrid& grid, const output::DatiGenerali& dati,
                              const sistema::Cartella& cartella);

// The second half: the picture, then one results section added to the report of `dati`.
sistema::Esito completa(const Preparato& caso, const output::DatiGenerali& dati, const sistema::Cartella& cartella,
                        output::Tele& tele, const Vetrina* vetrina);

}  // namespace esecuzione
