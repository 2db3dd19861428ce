#include "risultati.h"

#include "disegna.h"
#include "report.h"
#include "stato.h"
#include "stress_grid.h"

namespace forms {

EsitoRun Bou_intelaiata(double C, double B, double D, double d, double qc, double /*q1*/, int pa, double hf,
                        Stato& stato) {
  const calc::EsitoTensioni tensioni = calc::calcola_tensioni(C, B, D, qc, pa);
  if (!tensioni) return {QString::fromStdString(calc::messaggio(tensioni.errore)), {}};

  const output::EsitoDiagramma diagramma =
      output::disegna_tensioni(tensioni.grid, C, B, D, d, pa, hf, stato.cartella, stato.fonti, stato.visualizzatore);
  if (!diagramma.ok()) return {diagramma.errore, {}};

  const output::EsitoScrittura report = output::stampa_risultati(tensioni.grid, stato.dati, stato.cartella);
  if (!report.ok())
    return {report.errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma),
            diagramma.avviso};
  return {{}, diagramma.avviso};
}

}  // namespace forms
