#include "forms/risultati.h"

#include "calc/griglia_tensioni.h"
#include "forms/stato.h"
#include "output/disegna.h"
#include "output/report.h"

namespace forms {

output::Esito Bou_intelaiata(const calc::ParametriFondazione& p, Stato& stato,
                             std::function<void(const QString& avviso)> avviso_tardivo) {
  const calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
  if (!tensioni) return {QString::fromStdString(calc::messaggio(tensioni.errore)), {}};

  const output::Vetrina vetrina{stato.cartella, stato.fonti, stato.visualizzatore, stato.consegna,
                                std::move(avviso_tardivo)};
  const output::Esito diagramma = output::disegna_tensioni(tensioni.grid, p, vetrina);
  if (!diagramma.ok()) return {diagramma.errore, {}};

  const output::Esito report = output::stampa_risultati(tensioni.grid, stato.dati, stato.cartella);
  if (!report.ok())
    return {report.errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma),
            diagramma.avviso};
  return {{}, diagramma.avviso};
}

void prepara_il_primo_calcolo(Stato& stato) {
  const calc::ParametriFondazione prova{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  const calc::EsitoTensioni tensioni = calc::calcola_tensioni(prova);
  if (tensioni) output::codifica_diagramma(tensioni.grid, prova, stato.fonti);  // a failure is the real run's to tell
}

}  // namespace forms
