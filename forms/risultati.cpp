#include "forms/risultati.h"

#include <optional>
#include <utility>

#include "esecuzione/calcolo.h"
#include "forms/stato.h"
#include "output/fili_pittura.h"
#include "output/jpeg.h"

namespace forms {

void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo) {
  // Only the font is looked up here, on the thread that owns the fonts; the
  // grid and the diagram's layout are made on the writer, unless the picture
  // must be painted here too. Either way a case that cannot be drawn is told
  // as every outcome is, later and after the runs queued before it: never
  // from inside this call.
  sistema::Risultato<QString> famiglia = esecuzione::carattere_del_diagramma(stato.fonti);
  std::optional<sistema::Risultato<esecuzione::Preparato>> preparato_qui;
  if (!output::pittura_su_ogni_filo()) preparato_qui = esecuzione::prepara_con(p, famiglia, stato.tele);
  // The job gets its own copies of what the user may change meanwhile. Its
  // picture is made and shown while the run before it is still being synced.
  auto prima = [p, famiglia = std::move(famiglia), preparato_qui = std::move(preparato_qui), dati, &stato,
                avviso_tardivo = std::move(avviso_tardivo)]() mutable -> sistema::Scrivano::Lavoro {
    const sistema::Risultato<esecuzione::Preparato> caso =
        preparato_qui ? std::move(*preparato_qui) : esecuzione::prepara_con(p, famiglia, stato.tele);
    if (!caso) return [motivo = caso.motivo()]() -> sistema::Esito { return {motivo, {}}; };
    const esecuzione::Vetrina vetrina{stato.visualizzatore, stato.consegna, avviso_tardivo};
    sistema::Risultato<esecuzione::Mostrato> mostrato =
        esecuzione::mostra_diagramma(*caso, stato.tele, stato.cartella, &vetrina);
    if (!mostrato) return [motivo = mostrato.motivo()]() -> sistema::Esito { return {motivo, {}}; };
    return [mostrato = std::move(mostrato).valore(), grid = caso->grid, dati, &stato]() {
      return esecuzione::salva_e_stampa(mostrato, grid, dati, stato.cartella);
    };
  };
  // Where the writer paints the picture, on two processors it would share them
  // with the display server drawing the window's answer to this click: the
  // answer is drawn first. Where the picture is painted here, it already is.
  stato.scrivano.accoda_in_due(
      std::move(prima), std::move(fatto),
      output::pittura_su_ogni_filo() ? sistema::Scrivano::Avvio::DopoLaRisposta : sistema::Scrivano::Avvio::Subito);
}

void prepara_il_primo_calcolo(Stato& stato) {
  const calc::ParametriFondazione prova{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  // A failure is the real run's to tell. Painted where the real runs paint, so that the fonts' caches there are warm.
  sistema::Risultato<esecuzione::Preparato> caso = esecuzione::prepara(prova, stato.fonti, stato.tele);
  if (!caso) return;
  stato.scrivano.accoda_in_due([caso = std::move(caso).valore(), &stato]() -> sistema::Scrivano::Lavoro {
    (void)output::codifica_jpeg(caso.immagine(stato.tele));
    (void)stato.visualizzatore.prepara();  // a real run tells a folder it cannot make
    return {};
  });
}

}  // namespace forms
