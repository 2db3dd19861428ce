// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' results run (esecuzione/un_caso.h), queued on the program's writer.

#include <functional>

#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "sistema/esito.h"

namespace forms {

struct Stato;

// One results run with the confirmed general data `dati`. Each step starts
// only when the previous one ended well. `fatto` gets the outcome on this
// thread, after the runs queued before it: once the files are on disk or a
// step has failed. A viewer that refuses or does
// not answer is told later, through `avviso_tardivo`.
void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo = {});

// The run that warms what the first results run needs (esecuzione::caso_di_prova);
// called once the main window is up.
void prepara_il_primo_calcolo(Stato& stato);

}  // namespace forms
