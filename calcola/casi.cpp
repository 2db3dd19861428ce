// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/casi.h"

#include <QStringList>

#include "esecuzione/calcolo.h"
#include "output/valore_campo.h"

namespace calcola {

namespace {
// Turns text into checked foundation cases. leggi_casi() walks the lines, splits each into three
// fields and passes them to leggi_caso(), which parses them and then applies the run's own check.
// The first failure ends the reading with no partial list, and its reason gains the line's place
// on the way up.
constexpr int kCitazioneMassima = 80;

// Where ";" separates the fields a comma can only be a decimal one: what an
// Italian spreadsheet exports, and what --csv-italiano writes, "1,5;2;3".
QString con_il_punto(QString campo) {
  // Text holding both marks, such as "1.234,5", goes on unchanged.
  if (campo.contains(QLatin1Char(',')) && !campo.contains(QLatin1Char('.'))) campo.replace(QLatin1Char(','), '.');
  return campo;
}
}  // namespace

sistema::Risultato<Caso> leggi_caso(const QString& base, const QString& ammorsamento, const QString& tensione) {
  Caso caso;
  const QString testi[] = {base, ammorsamento, tensione};
  // Same order as testi and as output::kCampiFondazione: the index ties a text to its field's
  // rules and to its destination, so the three must change together.
  double* valori[] = {&caso.base, &caso.ammorsamento, &caso.tensione};
  for (int i = 0; i < 3; ++i) {
    const sistema::Risultato<double> letto = output::leggi_valore(output::kCampiFondazione[i], testi[i]);
    if (!letto) {
      QString motivo = letto.motivo();
      // Shortens an overlong field inside the message. leggi_casi() later searches for this same
      // shortened form, so both must use citazione().
      if (testi[i].size() > kCitazioneMassima) motivo.replace(testi[i], citazione(testi[i]));
      return sistema::fallito(motivo);
    }
    *valori[i] = *letto;
  }
  // What the run refuses is refused here, before anything of the series is written.
  if (const sistema::Riuscita verificato =
          esecuzione::verifica(calc::parametri_della_fondazione(caso.base, caso.ammorsamento, caso.tensione));
      !verificato)
    return sistema::fallito(verificato.motivo());
  return caso;
}

QString citazione(const QString& riga) {
  return riga.size() <= kCitazioneMassima ? riga : riga.left(kCitazioneMassima) + QStringLiteral("…");
}

Casi leggi_casi(const QString& testo, const QString& origine, const std::function<bool(qint64 righe)>& passo) {
  std::vector<Caso> tutti;
  int numero = 0;
  qsizetype inizio = 0;
  // With "<=" an empty text, or one ending in a newline, yields a last empty line, which is
  // skipped like other blank ones.
  while (inizio <= testo.size()) {
    qsizetype fine = testo.indexOf(QLatin1Char('\n'), inizio);
    if (fine < 0) fine = testo.size();
    QStringView riga = QStringView(testo).mid(inizio, fine - inizio);
    inizio = fine + 1;
    // Counted before blank lines and comments are skipped, so the number matches what the user
    // sees in an editor.
    ++numero;
    // Often enough to answer Ctrl+C within a few milliseconds, seldom enough to cost nothing.
    if (passo && numero % 64 == 1 && !passo(numero - 1)) return sistema::fallito(kVerificaInterrotta);
    if (riga.endsWith(QLatin1Char('\r'))) riga.chop(1);  // a file written on Windows
    const QStringView pulita = riga.trimmed();
    if (pulita.isEmpty() || pulita.startsWith(QLatin1Char('#'))) continue;
    const QString dove = origine.isEmpty() ? QStringLiteral("riga %1").arg(numero)
                                           : QStringLiteral("%1, riga %2").arg(origine).arg(numero);
    const QList<QStringView> campi = riga.split(QLatin1Char(';'));
    // An empty field still counts: "1;2;" has three and goes on to leggi_caso(), while "1;2" is
    // refused here.
    if (campi.size() != 3)
      return sistema::fallito(
          QStringLiteral("%1: servono tre valori separati da «;» (base;ammorsamento;tensione), ce ne sono %2: «%3».")
              .arg(dove)
              .arg(campi.size())
              .arg(citazione(riga.toString())));
    QString scritti[3];
    QString letti[3];
    for (int i = 0; i < 3; ++i) {
      scritti[i] = campi[i].trimmed().toString();
      letti[i] = con_il_punto(scritti[i]);
    }
    sistema::Risultato<Caso> uno = leggi_caso(letti[0], letti[1], letti[2]);
    if (!uno) {
      // The message quotes the field as the user wrote it.
      QString motivo = uno.motivo();
      // Only fields whose comma was changed need this: "1,5x" was read as "1.5x", and a message
      // quoting «1.5x» is put back to «1,5x». The guillemets keep the replacement from touching
      // other parts of the sentence.
      for (int i = 0; i < 3; ++i)
        if (letti[i] != scritti[i])
          motivo.replace(QStringLiteral("«%1»").arg(citazione(letti[i])),
                         QStringLiteral("«%1»").arg(citazione(scritti[i])));
      return sistema::fallito(QStringLiteral("%1: %2").arg(dove, motivo));
    }
    Caso c = *uno;
    c.riga = numero;
    tutti.push_back(c);
  }
  // Reached by an empty text and by one made only of blank lines and comments.
  if (tutti.empty())
    return sistema::fallito(QStringLiteral("%1: nessun caso da calcolare.")
                                .arg(origine.isEmpty() ? QStringLiteral("standard input") : origine));
  return tutti;
}

}  // namespace calcola
