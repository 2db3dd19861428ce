#include "esecuzione/calcolo.h"

#include <utility>

#include "output/fili_pittura.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "output/scrittura_report.h"

namespace esecuzione {

namespace {

sistema::Risultato<std::pair<calc::StressGrid, output::Disegno>> griglia_e_disegno(const calc::ParametriFondazione& p) {
  calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
  if (!tensioni) return sistema::fallito(QString::fromStdString(calc::messaggio(tensioni.errore)));
  sistema::Risultato<output::Disegno> disegno = output::componi_diagramma(tensioni.grid, p);
  if (!disegno) return sistema::fallito(disegno.motivo());
  return std::pair{std::move(tensioni.grid), std::move(disegno).valore()};
}

// What the user reads when the report could not be written after the picture was saved.
QString report_non_aggiornato(const QString& errore) {
  return errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma);
}

}  // namespace

sistema::Riuscita verifica(const calc::ParametriFondazione& p) {
  // The stresses themselves refuse nothing: the geometry and the layout's places are what can.
  const calc::EsitoTensioni tensioni = calc::verifica_tensioni(p);
  if (!tensioni) return sistema::fallito(QString::fromStdString(calc::messaggio(tensioni.errore)));
  return output::diagramma_possibile(tensioni.grid, p);
}

QImage Preparato::immagine(output::Tele& tele) const {
  return dipinta.isNull() ? output::dipingi(disegno, famiglia, &tele) : dipinta;
}

sistema::Risultato<QString> carattere_del_diagramma(output::FontiDiagramma& fonti) {
  sistema::Risultato<QString> famiglia = output::trova_font(fonti);
  if (famiglia) output::carica_codificatore_jpeg();
  return famiglia;
}

sistema::Risultato<Preparato> prepara_con(const calc::ParametriFondazione& p,
                                          const sistema::Risultato<QString>& famiglia, output::Tele& tele) {
  sistema::Risultato<std::pair<calc::StressGrid, output::Disegno>> r = griglia_e_disegno(p);
  if (!r) return sistema::fallito(r.motivo());
  if (!famiglia) return sistema::fallito(famiglia.motivo());
  auto [grid, disegno] = std::move(r).valore();
  Preparato caso{std::move(grid), std::move(disegno), *famiglia, {}};
  if (!output::pittura_su_ogni_filo()) caso.dipinta = output::dipingi(caso.disegno, caso.famiglia, &tele);
  return caso;
}

sistema::Risultato<Preparato> prepara(const calc::ParametriFondazione& p, output::FontiDiagramma& fonti,
                                      output::Tele& tele) {
  return prepara_con(p, carattere_del_diagramma(fonti), tele);
}

sistema::Risultato<Mostrato> mostra_diagramma(const Preparato& caso, output::Tele& tele,
                                              const sistema::Cartella& cartella, const Vetrina* vetrina) {
  sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(caso.immagine(tele));
  if (!jpeg) return sistema::fallito(jpeg.motivo());
  return mostra(std::move(jpeg).valore(), cartella, vetrina);
}

sistema::Esito salva_e_stampa(const Mostrato& mostrato, const calc::StressGrid& grid, const output::DatiGenerali& dati,
                              const sistema::Cartella& cartella) {
  const sistema::Esito salvato = salva(mostrato, cartella);
  if (!salvato.ok()) return {salvato.errore, {}};
  const sistema::Esito report = output::stampa_risultati(grid, dati, cartella);
  if (!report.ok()) return {report_non_aggiornato(report.errore), salvato.avviso, report.titolo};
  return {{}, salvato.avviso};
}

sistema::Esito completa(const Preparato& caso, const output::DatiGenerali& dati, const sistema::Cartella& cartella,
                        output::Tele& tele, const Vetrina* vetrina) {
  const sistema::Risultato<Mostrato> mostrato = mostra_diagramma(caso, tele, cartella, vetrina);
  if (!mostrato) return {mostrato.motivo(), {}};
  return salva_e_stampa(*mostrato, caso.grid, dati, cartella);
}

}  // namespace esecuzione
