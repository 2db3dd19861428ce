// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/risultati.h"

#include <utility>

#include "esecuzione/un_caso.h"
#include "forms/stato.h"

namespace forms {

namespace {

// Turns a results run, or the warm-up before the first, into a job queued on the state's scrivano;
// both take fonts, picture memory and folder from the same state through this helper.
esecuzione::Luogo luogo(Stato& stato) {
  return {stato.fonti, stato.tele, stato.cartella};
}

}  // namespace

void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo) {
  // The late notice goes into the case with the viewer and the hand-off, while fatto goes to the
  // queue.
  esecuzione::UnCaso caso =
      esecuzione::un_caso(p, dati, luogo(stato), {stato.visualizzatore, stato.consegna, std::move(avviso_tardivo)});
  stato.scrivano.accoda_in_due(std::move(caso.prima), std::move(fatto), caso.avvio);
}

void prepara_il_primo_calcolo(Stato& stato) {
  // An empty preparation is not queued.
  if (sistema::Scrivano::Preparazione prova = esecuzione::caso_di_prova(luogo(stato), stato.visualizzatore))
    stato.scrivano.accoda_in_due(std::move(prova));
}

}  // namespace forms
