#pragma once

#include <functional>

#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/esito.h"

namespace forms {

struct Stato;

// One results run: the stress grid, then the diagram (shown, then saved as
// "intelaiata.jpg"), then one results section appended to the report. Each
// step starts only when the previous one ended well. A viewer that refuses or
// does not answer is told later, through `avviso_tardivo`.
output::Esito Bou_intelaiata(const calc::ParametriFondazione& p, Stato& stato,
                             std::function<void(const QString& avviso)> avviso_tardivo = {});

// Paints and encodes one diagram and throws it away, so that the first results
// run does not wait for the font database and the glyph cache to fill.
// Writes nothing, shows nothing; called once the main window is up.
void prepara_il_primo_calcolo(Stato& stato);

}  // namespace forms
