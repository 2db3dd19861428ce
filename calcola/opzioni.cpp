// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/opzioni.h"

namespace calcola {

namespace {

// Turns the command line into an Opzioni checked against the list of expected options, and prints
// that same list as the help text. Arguments are read left to right, and the first that does not
// fit ends the reading with a message. cerca returns a pointer into `previste`, so that list must
// outlive its use.
const Opzione* cerca(const QList<Opzione>& previste, const QString& nome) {
  for (const Opzione& o : previste)
    if (o.nome == nome) return &o;
  return nullptr;
}

}  // namespace

sistema::Risultato<Opzioni> leggi_opzioni(const QStringList& argomenti, const QList<Opzione>& previste) {
  Opzioni r;
  bool opzioni_finite = false;
  for (qsizetype i = 0; i < argomenti.size(); ++i) {
    const QString& a = argomenti[i];
    QString nome;
    std::optional<QString> valore;
    // "--" ends the options, as every Unix tool reads it; none of what follows is one.
    if (!opzioni_finite && a == QLatin1String("--")) {
      opzioni_finite = true;
      continue;
    }
    if (opzioni_finite) {
      return sistema::fallito(
          QStringLiteral("Argomento non previsto: «%1» (il programma non prende argomenti oltre le opzioni).").arg(a));
    } else if (a == QLatin1String("-h")) {
      nome = QStringLiteral("help");
    } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
      const qsizetype uguale = a.indexOf(QLatin1Char('='));
      // Only the first "=" splits: "--nome=a=b" has it at 6, so the name is the 4 characters from
      // 2 and the value is "a=b". With no "=", the length -1 takes the rest.
      nome = a.mid(2, uguale < 0 ? -1 : uguale - 2);
      if (uguale >= 0) valore = a.mid(uguale + 1);
    } else {
      return sistema::fallito(QStringLiteral("Argomento non previsto: «%1».").arg(a));
    }
    const Opzione* o = cerca(previste, nome);
    if (!o) return sistema::fallito(QStringLiteral("Opzione sconosciuta: «--%1».").arg(nome));
    if (r.ha(nome)) return sistema::fallito(QStringLiteral("L'opzione «--%1» è data più di una volta.").arg(nome));
    if (o->valore.isEmpty()) {
      if (valore) return sistema::fallito(QStringLiteral("L'opzione «--%1» non vuole un valore.").arg(nome));
      // A flag gets no entry in `posizioni`; only an option with a value does.
      r.date.insert(nome, {});
      continue;
    }
    // Where the value starts, for a caller that cuts it from the raw arguments: "--cartella=dati"
    // has "=" at 10, so its value begins at 11.
    Opzioni::Posizione dove{i, a.indexOf(QLatin1Char('=')) + 1};
    if (!valore) {
      if (i + 1 >= argomenti.size())
        return sistema::fallito(QStringLiteral("Manca il valore dopo «--%1» (%2).").arg(nome, o->valore));
      // "--nome --base 1": the name forgotten, not a name "--base". A value that
      // starts so is given as "--nome=--base".
      if (const QString& dopo = argomenti[i + 1]; dopo.startsWith(QLatin1String("--")) && dopo.size() > 2)
        return sistema::fallito(
            QStringLiteral("Manca il valore dopo «--%1» (%2): «%3» è un'opzione (un valore che comincia con «--» "
                           "va scritto «--%1=%3»).")
                .arg(nome, o->valore, dopo));
      // A single dash passes the test above, so "--base -1" takes "-1". The index moves on before
      // `dove` is set again, which must name the value's own argument.
      valore = argomenti[++i];
      dove = {i, 0};
    }
    if (valore->isEmpty() && !o->vuota_ammessa)
      return sistema::fallito(
          QStringLiteral("L'opzione «--%1» vuole un valore (%2), non un testo vuoto.").arg(nome, o->valore));
    r.date.insert(nome, *valore);
    r.posizioni.insert(nome, dove);
  }
  return r;
}

QString elenco_opzioni(const QList<Opzione>& previste) {
  QString t;
  for (const Opzione& o : previste) {
    QString riga = (o.nome == QLatin1String("help") ? QStringLiteral("  -h, --") : QStringLiteral("  --")) + o.nome;
    if (!o.valore.isEmpty()) riga += QLatin1Char(' ') + o.valore;
    // The padding never cuts: a longer option only pushes its explanation to the right.
    t += riga.leftJustified(26) + QLatin1Char(' ') + o.spiegazione + QLatin1Char('\n');
  }
  return t;
}

}  // namespace calcola
