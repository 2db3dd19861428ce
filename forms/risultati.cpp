#include "forms/risultati.h"

#include "calc/griglia_tensioni.h"
#include "forms/stato.h"
#include "output/disegna.h"
#include "output/report.h"

namespace forms {

void Bou_intelaiata(const calc::ParametriFondazione& p, Stato& stato, EsitoDelCalcolo fatto,
                    std::function<void(const QString& avviso)> avviso_tardivo) {
  calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
  if (!tensioni) {
    if (fatto) fatto({QString::fromStdString(calc::messaggio(tensioni.errore)), {}});
    return;
  }
  // Painting here: fonts are not for every thread on every platform. The rest goes to the writer.
  output::EsitoImmagine diagramma = output::dipingi_diagramma(tensioni.grid, p, stato.fonti, &stato.tele);
  if (!diagramma.ok()) {
    if (fatto) fatto({diagramma.errore, {}});
    return;
  }
  output::carica_codificatore_jpeg();
  // The job gets its own copies of what the user may change meanwhile.
  auto lavoro = [immagine = std::move(diagramma.immagine), grid = std::move(tensioni.grid), dati = stato.dati, &stato,
                 avviso_tardivo = std::move(avviso_tardivo)]() -> output::Esito {
    const output::EsitoJpeg jpeg = output::codifica_diagramma(immagine);
    if (!jpeg.ok()) return {jpeg.errore, {}};
    const output::Vetrina vetrina{stato.cartella, stato.fonti, stato.visualizzatore, stato.consegna, avviso_tardivo};
    const output::Esito salvato = output::mostra_e_salva(jpeg.jpeg, vetrina);
    if (!salvato.ok()) return {salvato.errore, {}};
    const output::Esito report = output::stampa_risultati(grid, dati, stato.cartella);
    if (!report.ok())
      return {report.errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma),
              salvato.avviso};
    return {{}, salvato.avviso};
  };
  stato.scrivano.accoda(std::move(lavoro), std::move(fatto));
}

void prepara_il_primo_calcolo(Stato& stato) {
  const calc::ParametriFondazione prova{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  const calc::EsitoTensioni tensioni = calc::calcola_tensioni(prova);
  if (!tensioni) return;
  // A failure is the real run's to tell.
  const output::EsitoImmagine prova_dipinta = output::dipingi_diagramma(tensioni.grid, prova, stato.fonti, &stato.tele);
  output::carica_codificatore_jpeg();
  stato.scrivano.accoda([immagine = prova_dipinta.immagine, &stato]() -> output::Esito {
    if (!immagine.isNull()) output::codifica_diagramma(immagine);
    stato.visualizzatore.prepara();
    return {};
  });
}

}  // namespace forms
