#pragma once

#include <functional>

#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/esito.h"

namespace forms {

struct Stato;

// One results run: the stress grid and the diagram's picture here, then on
// the writer's thread (stato.scrivano) the picture encoded, shown and saved as
// "intelaiata.jpg", and one results section appended to the report. Each step
// starts only when the previous one ended well. `fatto` gets the outcome on
// this thread: at once when the grid or the picture cannot be made, otherwise
// once the files are on disk or a step has failed. A viewer that refuses or
// does not answer is told later, through `avviso_tardivo`.
using EsitoDelCalcolo = std::function<void(const output::Esito& esito)>;
void Bou_intelaiata(const calc::ParametriFondazione& p, Stato& stato, EsitoDelCalcolo fatto,
                    std::function<void(const QString& avviso)> avviso_tardivo = {});

// Paints one diagram, has the writer encode it and make the viewer's folder,
// and throws it away, so that the first results run does not wait for the
// font database, the glyph cache, the picture's memory, the JPEG plugin and the
// folder. Writes nothing in the working folder, shows nothing; called once the
// main window is up.
void prepara_il_primo_calcolo(Stato& stato);

}  // namespace forms
