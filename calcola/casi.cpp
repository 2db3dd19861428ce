#include "calcola/casi.h"

#include <QStringList>

#include "output/valore_campo.h"

namespace calcola {

Casi leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione) {
  Caso caso;
  const QString testi[] = {base, ammorsamento, tensione};
  double* valori[] = {&caso.base, &caso.ammorsamento, &caso.tensione};
  for (int i = 0; i < 3; ++i) {
    const output::ValoreCampo letto = output::leggi_valore(output::kCampiFondazione[i], testi[i]);
    if (!letto.errore.isEmpty()) return {{}, letto.errore};
    *valori[i] = letto.valore;
    caso.testo[i] = testi[i];
  }
  return {{caso}, {}};
}

Casi leggi_casi(const QString& testo, const QString& origine) {
  Casi tutti;
  const QStringList righe = testo.split(QLatin1Char('\n'));
  for (int n = 0; n < righe.size(); ++n) {
    QString riga = righe[n];
    if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);  // a file written on Windows
    if (riga.trimmed().isEmpty() || riga.trimmed().startsWith(QLatin1Char('#'))) continue;
    const QString dove = QStringLiteral("%1, riga %2").arg(origine).arg(n + 1);
    const QStringList campi = riga.split(QLatin1Char(';'));
    if (campi.size() != 3)
      return {
          {},
          QStringLiteral("%1: servono tre valori separati da «;» (base;ammorsamento;tensione), ce ne sono %2: «%3».")
              .arg(dove)
              .arg(campi.size())
              .arg(riga)};
    const Casi uno = leggi_caso(campi[0].trimmed(), campi[1].trimmed(), campi[2].trimmed());
    if (!uno.errore.isEmpty()) return {{}, QStringLiteral("%1: %2").arg(dove, uno.errore)};
    tutti.casi << uno.casi;
  }
  if (tutti.casi.isEmpty()) tutti.errore = QStringLiteral("%1: nessun caso da calcolare.").arg(origine);
  return tutti;
}

}  // namespace calcola
