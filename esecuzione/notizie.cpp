// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/notizie.h"

#include "output/jpeg.h"

namespace esecuzione {

// Builds the short status texts from the arguments alone, taking the picture's name from
// output::kNomeDiagramma.
QString intestazione_scritta(const QString& nome_report, const QString& avviso) {
  QString testo = QStringLiteral("Intestazione scritta in %1").arg(nome_report);
  if (!avviso.isEmpty()) testo += QStringLiteral(". ") + avviso;
  return testo;
}

QString scrittura_non_riuscita(const QString& titolo, const QString& nome_report) {
  return QStringLiteral("%1 (%2): vedere il messaggio").arg(titolo, nome_report);
}

QString risultati_aggiunti(const QString& nome_report, bool diagramma_salvato) {
  if (!diagramma_salvato) return QStringLiteral("Risultati aggiunti a %1").arg(nome_report);
  // The two-argument arg() fills both places in one pass, so a report name that itself contains %2
  // stays as it is.
  return QStringLiteral("Risultati aggiunti a %1, diagramma salvato come %2").arg(nome_report, output::kNomeDiagramma);
}

}  // namespace esecuzione
