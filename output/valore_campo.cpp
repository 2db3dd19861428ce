// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/valore_campo.h"

#include "calc/testo_numero.h"

namespace output {

// Turns a field's text into a number, or into a message for the user: each error case supplies
// only the end of the sentence, and the last line puts the field's name before it.
sistema::Risultato<double> leggi_valore(const QString& campo, const QString& testo) {
  const calc::Lettura l = calc::leggi_decimale(testo.toStdString());
  QString problema;
  switch (l.errore) {
    case calc::ErroreLettura::Nessuno: return l.valore;
    case calc::ErroreLettura::Vuoto: problema = QStringLiteral("è vuoto: scrivere un numero."); break;
    case calc::ErroreLettura::VirgolaDecimale:
      problema = QStringLiteral("contiene «%1»: usare il punto come separatore decimale (per esempio 1.5).").arg(testo);
      break;
    case calc::ErroreLettura::NonNumero:
      problema = QStringLiteral(
                     "contiene «%1», che non è un numero: scrivere un numero con il punto decimale "
                     "(per esempio 1.5).")
                     .arg(testo);
      break;
    case calc::ErroreLettura::FuoriIntervallo:
      problema = QStringLiteral("contiene «%1», un numero troppo grande o troppo piccolo.").arg(testo);
      break;
  }
  // Both arguments go in one call, which substitutes in a single pass: if the user typed "%2", it
  // stays as typed inside the message. Chained calls would take it for a place to fill.
  return sistema::fallito(QStringLiteral("Il campo «%1» %2").arg(campo, problema));
}

}  // namespace output
