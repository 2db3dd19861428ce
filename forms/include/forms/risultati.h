#pragma once
// The windows' results run: its first half on the UI thread (the stress grid,
// the diagram's layout and its font), then on the writer's first stage the
// picture painted (on the UI thread where the platform cannot render text
// elsewhere), encoded and shown, and on its second the picture saved as
// "intelaiata.jpg" and one results section added to the report: the run of
// esecuzione/calcolo.h, as the command-line program makes it.

#include <functional>

#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "sistema/esito.h"

namespace forms {

struct Stato;

// One results run with the confirmed general data `dati`. Each step starts
// only when the previous one ended well. `fatto` gets the outcome on this
// thread: at once when the grid or the picture cannot be made, otherwise once
// the files are on disk or a step has failed. A viewer that refuses or does
// not answer is told later, through `avviso_tardivo`.
void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo = {});

// Paints one diagram, has the writer encode it and make the viewer's folder,
// and throws it away, so that the first results run does not wait for the
// font database, the glyph cache, the picture's memory, the JPEG plugin and the
// folder. Writes nothing in the working folder, shows nothing; called once the
// main window is up.
void prepara_il_primo_calcolo(Stato& stato);

}  // namespace forms
