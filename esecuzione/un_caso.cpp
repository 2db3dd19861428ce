// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/un_caso.h"

#include <optional>
#include <utility>

#include "esecuzione/calcolo.h"
#include "output/fili_pittura.h"
#include "output/jpeg.h"
#include "output/scrittura_report.h"

namespace esecuzione {

namespace {

// What the user reads when the report could not be written after the picture was saved.
QString report_non_aggiornato(const QString& errore) {
  return errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma);
}

// The second stage: the picture saved, then one results section added to the report of `dati`.
sistema::Esito salva_e_stampa(const Mostrato& mostrato, const calc::StressGrid& grid, const output::DatiGenerali& dati,
                              const sistema::Cartella& cartella) {
  const sistema::Esito salvato = salva(mostrato, cartella);
  if (!salvato.ok()) return {salvato.errore, {}};
  const sistema::Esito report = output::stampa_risultati(grid, dati, cartella);
  if (!report.ok()) return {report_non_aggiornato(report.errore), salvato.avviso, report.titolo};
  if (report.avviso.isEmpty()) return {{}, salvato.avviso};
  // The report's own warning first, under its title; the viewer's after it.
  return {{},
          salvato.avviso.isEmpty() ? report.avviso : report.avviso + QStringLiteral("\n\n") + salvato.avviso,
          report.titolo};
}

// A first stage that failed: its second only tells why.
sistema::Scrivano::Lavoro solo_il_motivo(const QString& motivo) {
  return [motivo]() -> sistema::Esito { return {motivo, {}}; };
}

}  // namespace

UnCaso un_caso(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, const Luogo& luogo,
               Vetrina vetrina) {
  sistema::Risultato<QString> famiglia = carattere_del_diagramma(luogo.fonti);
  std::optional<sistema::Risultato<Preparato>> preparato_qui;
  if (!output::pittura_su_ogni_filo()) preparato_qui = prepara_con(p, famiglia, luogo.tele);
  // The picture is made and shown while the run before it is still being synced.
  auto prima = [p, famiglia = std::move(famiglia), preparato_qui = std::move(preparato_qui), dati, luogo,
                vetrina = std::move(vetrina)]() mutable -> sistema::Scrivano::Lavoro {
    const sistema::Risultato<Preparato> caso =
        preparato_qui ? std::move(*preparato_qui) : prepara_con(p, famiglia, luogo.tele);
    if (!caso) return solo_il_motivo(caso.motivo());
    const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(caso->immagine(luogo.tele));
    if (!jpeg) return solo_il_motivo(jpeg.motivo());
    return [mostrato = mostra(*jpeg, luogo.cartella, &vetrina), grid = caso->grid, dati, luogo]() {
      return salva_e_stampa(mostrato, grid, dati, luogo.cartella);
    };
  };
  return {std::move(prima),
          output::pittura_su_ogni_filo() ? sistema::Scrivano::Avvio::DopoLaRisposta : sistema::Scrivano::Avvio::Subito};
}

sistema::Scrivano::Preparazione caso_di_prova(const Luogo& luogo, sistema::Visualizzatore& visualizzatore) {
  const calc::ParametriFondazione prova{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  // Painted where the real runs paint, so that the fonts' caches there are warm.
  sistema::Risultato<Preparato> caso = prepara(prova, luogo.fonti, luogo.tele);
  if (!caso) return {};
  return [caso = std::move(caso).valore(), luogo, &visualizzatore]() -> sistema::Scrivano::Lavoro {
    (void)output::codifica_jpeg(caso.immagine(luogo.tele));
    (void)visualizzatore.prepara();  // a real run tells a folder it cannot make
    return {};
  };
}

}  // namespace esecuzione
