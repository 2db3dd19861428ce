// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/calcolo.h"

#include <utility>

#include "output/fili_pittura.h"
#include "output/jpeg.h"
#include "output/pittore.h"

namespace esecuzione {

namespace {

// Takes one foundation's parameters to a stress grid, a diagram layout and a painted image.
// verifica runs the checks alone, without painting; prepara finds the font and hands the outcome
// to prepara_con, which composes the case. A refusal at either stage comes back as a message for
// the caller.
sistema::Risultato<std::pair<calc::StressGrid, output::Disegno>> griglia_e_disegno(const calc::ParametriFondazione& p) {
  calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
  if (!tensioni) return sistema::fallito(QString::fromStdString(calc::messaggio(tensioni.errore)));
  sistema::Risultato<output::Disegno> disegno = output::componi_diagramma(tensioni.grid, p);
  if (!disegno) return sistema::fallito(disegno.motivo());
  return std::pair{std::move(tensioni.grid), std::move(disegno).valore()};
}

}  // namespace

sistema::Riuscita verifica(const calc::ParametriFondazione& p) {
  // The stresses themselves refuse nothing: the geometry and the layout's places are what can.
  const calc::EsitoTensioni tensioni = calc::verifica_tensioni(p);
  if (!tensioni) return sistema::fallito(QString::fromStdString(calc::messaggio(tensioni.errore)));
  return output::diagramma_possibile(tensioni.grid, p);
}

QImage Preparato::immagine(output::Tele& tele) const {
  // A null image means that the painting was left to this call.
  return dipinta.isNull() ? output::dipingi(disegno, famiglia, &tele) : dipinta;
}

sistema::Risultato<QString> carattere_del_diagramma(output::FontiDiagramma& fonti) {
  sistema::Risultato<QString> famiglia = output::trova_font(fonti);
  // The encoder is loaded only once a font is found: without one no case can be prepared.
  if (famiglia) output::carica_codificatore_jpeg();
  return famiglia;
}

sistema::Risultato<Preparato> prepara_con(const calc::ParametriFondazione& p,
                                          const sistema::Risultato<QString>& famiglia, output::Tele& tele) {
  sistema::Risultato<std::pair<calc::StressGrid, output::Disegno>> r = griglia_e_disegno(p);
  if (!r) return sistema::fallito(r.motivo());
  // Looked at after the case itself, so that when both fail the case's own reason is the one told.
  if (!famiglia) return sistema::fallito(famiglia.motivo());
  auto [grid, disegno] = std::move(r).valore();
  Preparato caso{std::move(grid), std::move(disegno), *famiglia, {}};
  // When pittura_su_ogni_filo() is false the picture is painted here, before returning; otherwise
  // `dipinta` stays null and immagine paints it later.
  if (!output::pittura_su_ogni_filo()) caso.dipinta = output::dipingi(caso.disegno, caso.famiglia, &tele);
  return caso;
}

sistema::Risultato<Preparato> prepara(const calc::ParametriFondazione& p, output::FontiDiagramma& fonti,
                                      output::Tele& tele) {
  return prepara_con(p, carattere_del_diagramma(fonti), tele);
}

}  // namespace esecuzione
