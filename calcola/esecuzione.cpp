/*
 * Runs the cases in order: the stresses are computed, painted, encoded and saved as the picture,
 * and only then is the case's section added to the report. The picture has one name for all cases,
 * so the last one saved remains. The CSV blocks gather in memory and are written after the loop.
 * The first failure returns at once: sections already added stay in the report, and no CSV is
 * written.
 */
#include "calcola/esecuzione.h"

#include <QDir>
#include <QFileInfo>

#include "calc/griglia_tensioni.h"
#include "calc/testo_numero.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "output/report.h"
#include "sistema/sostituzione_file.h"

namespace calcola {

namespace {

// One block per case: the case, the abscissae, then a row per depth with its σz values as the report has them.
QByteArray blocco_csv(int numero, const Caso& caso, const calc::StressGrid& g) {
  // The three texts go in with one arg call, so that a "%3" typed in one of them is not filled
  // with the next.
  QByteArray t = QStringLiteral("caso;%1;base;%2;ammorsamento;%3;tensione;%4\n")
                     .arg(numero)
                     .arg(caso.testo[0], caso.testo[1], caso.testo[2])
                     .toUtf8();
  // The block's header row: "z" heads the depth column, then comes one column per abscissa. The
  // empty line added at the end parts this block from the next.
  t += "z";
  for (const std::string& x : g.asci) t += ';' + QByteArray::fromStdString(x);
  t += '\n';
  for (int r = 0; r < calc::kRighe; ++r) {
    t += QByteArray::fromStdString(calc::f2(g.zeta2[r]));
    for (const std::string& v : g.rigc[r]) t += ';' + QByteArray::fromStdString(v);
    t += '\n';
  }
  return t + '\n';
}

}  // namespace

sistema::Riuscita esegui(const Richiesta& richiesta, const sistema::Cartella& cartella) {
  if (!richiesta.aggiungi) {
    const sistema::Esito e = output::stampa_intestazione(richiesta.dati, cartella);
    if (!e.ok()) return sistema::fallito(e.errore);
  }
  // Made once, outside the loop, and shared by all the cases' diagrams.
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(cartella.dir());
  QByteArray csv;
  for (int i = 0; i < richiesta.casi.size(); ++i) {
    const Caso& caso = richiesta.casi[i];
    const calc::ParametriFondazione p = calc::parametri_della_fondazione(caso.base, caso.ammorsamento, caso.tensione);
    const calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
    const QString quale = QStringLiteral("Caso %1: ").arg(i + 1);
    if (!tensioni) return sistema::fallito(quale + QString::fromStdString(calc::messaggio(tensioni.errore)));
    const sistema::Risultato<QImage> dipinto = output::dipingi_diagramma(tensioni.grid, p, fonti);
    if (!dipinto) return sistema::fallito(quale + dipinto.motivo());
    const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(*dipinto);
    if (!jpeg) return sistema::fallito(quale + jpeg.motivo());
    // Saved before the report is touched, so that a picture that fails leaves no section for its
    // case.
    const sistema::Risultato<sistema::Sostituito> salvato =
        sistema::sostituisci_file(cartella, output::kNomeDiagramma, *jpeg);
    if (!salvato)
      return sistema::fallito(quale +
                              QStringLiteral("impossibile salvare «%1»: %2.\nIl file di stampa non è stato aggiornato.")
                                  .arg(cartella.mostrato(output::kNomeDiagramma), salvato.motivo()));
    // A picture written but not confirmed on the disk stops the run too, with a message of its own
    // because the file has already changed.
    if (!salvato->non_confermato.isEmpty())
      return sistema::fallito(
          quale + QStringLiteral("«%1» è stato scritto, ma il sistema non ha confermato che sia sul disco (%2).\n"
                                 "Il file di stampa non è stato aggiornato.")
                      .arg(cartella.mostrato(output::kNomeDiagramma), salvato->non_confermato));
    const sistema::Esito e = output::stampa_risultati(tensioni.grid, richiesta.dati, cartella);
    if (!e.ok()) return sistema::fallito(quale + e.errore);
    csv += blocco_csv(i + 1, caso, tensioni.grid);
  }
  if (!richiesta.csv.isEmpty()) {
    const QFileInfo file(richiesta.csv);
    // The CSV has its own folder, taken from its absolute path: a relative one starts from the
    // process's current directory, not from cartella.
    const sistema::Cartella sua(file.absoluteDir());
    const sistema::Risultato<sistema::Sostituito> scritto = sistema::sostituisci_file(sua, file.fileName(), csv);
    if (!scritto)
      return sistema::fallito(QStringLiteral("Impossibile scrivere «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(file.absoluteFilePath()), scritto.motivo()));
    if (!scritto->non_confermato.isEmpty())
      return sistema::fallito(
          QStringLiteral("«%1» è stato scritto, ma il sistema non ha confermato che sia sul disco (%2).")
              .arg(QDir::toNativeSeparators(file.absoluteFilePath()), scritto->non_confermato));
  }
  return {};
}

}  // namespace calcola
