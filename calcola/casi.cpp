#include "calcola/casi.h"

#include <QStringList>

#include "output/valore_campo.h"

namespace calcola {

sistema::Risultato<Caso> leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione) {
  Caso caso;
  const QString testi[] = {base, ammorsamento, tensione};
  double* valori[] = {&caso.base, &caso.ammorsamento, &caso.tensione};
  for (int i = 0; i < 3; ++i) {
    const sistema::Risultato<double> letto = output::leggi_valore(output::kCampiFondazione[i], testi[i]);
    if (!letto) return sistema::fallito(letto.motivo());
    *valori[i] = *letto;
    caso.testo[i] = testi[i];
  }
  return caso;
}

Casi leggi_casi(const QString& testo, const QString& origine) {
  QList<Caso> tutti;
  const QStringList righe = testo.split(QLatin1Char('\n'));
  for (int n = 0; n < righe.size(); ++n) {
    QString riga = righe[n];
    if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);  // a file written on Windows
    if (riga.trimmed().isEmpty() || riga.trimmed().startsWith(QLatin1Char('#'))) continue;
    const QString dove = QStringLiteral("%1, riga %2").arg(origine).arg(n + 1);
    const QStringList campi = riga.split(QLatin1Char(';'));
    if (campi.size() != 3)
      return sistema::fallito(
          QStringLiteral("%1: servono tre valori separati da «;» (base;ammorsamento;tensione), ce ne sono %2: «%3».")
              .arg(dove)
              .arg(campi.size())
              .arg(riga));
    const sistema::Risultato<Caso> uno = leggi_caso(campi[0].trimmed(), campi[1].trimmed(), campi[2].trimmed());
    if (!uno) return sistema::fallito(QStringLiteral("%1: %2").arg(dove, uno.motivo()));
    tutti << *uno;
  }
  if (tutti.isEmpty()) return sistema::fallito(QStringLiteral("%1: nessun caso da calcolare.").arg(origine));
  return tutti;
}

}  // namespace calcola
