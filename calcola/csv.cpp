// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/csv.h"

#include <string>

#include "calc/testo_numero.h"

namespace calcola {

namespace {

// Builds the table's header and rows as bytes, both taking the separator from the same FormaCsv.
// numero() appends a number and, for the Italian form, changes points to commas only in the bytes
// it has just added, leaving the rest of the row alone.
void numero(QByteArray& riga, const std::string& testo, FormaCsv forma) {
  const qsizetype inizio = riga.size();
  riga.append(testo.data(), static_cast<qsizetype>(testo.size()));
  if (forma == FormaCsv::Italiana)
    for (qsizetype i = inizio; i < riga.size(); ++i)
      if (riga[i] == '.') riga[i] = ',';
}

}  // namespace

QByteArray intestazione_csv(FormaCsv forma) {
  const char* campi[] = {"caso", "base (m)", "ammorsamento (m)", "tensione (kg/cm²)", "x (m)", "z (m)", "σz (kg/cm²)"};
  const char separatore = forma == FormaCsv::Italiana ? ';' : ',';
  // The mark is part of the header, so the header has to be the first thing in the output.
  QByteArray t = forma == FormaCsv::Italiana ? QByteArray("\xEF\xBB\xBF") : QByteArray();
  for (const char* c : campi) {
    if (c != campi[0]) t += separatore;
    t += c;
  }
  return t + '\n';
}

QByteArray righe_csv(int numero_caso, const Caso& caso, const calc::StressGrid& g, FormaCsv forma) {
  const char sep = forma == FormaCsv::Italiana ? ';' : ',';
  // The case number and its three values are the same in all 120 rows, so they are formatted once.
  QByteArray inizio = QByteArray::number(numero_caso);
  for (const double v : {caso.base, caso.ammorsamento, caso.tensione}) {
    inizio += sep;
    numero(inizio, calc::piu_breve(v), forma);
  }
  QByteArray t;
  t.reserve(qsizetype{calc::kRighe} * calc::kAscisse * (inizio.size() + 40));
  for (int r = 0; r < calc::kRighe; ++r)
    for (int a = 0; a < calc::kAscisse; ++a) {
      t += inizio;
      t += sep;
      // Shifted like the grid's labels but not rounded: an abscissa of 1 is written
      // 0.30000000000000004, where the label says 0.30.
      numero(t, calc::piu_breve(g.ascissa2[a] - calc::kScostamentoEtichette), forma);
      t += sep;
      numero(t, calc::piu_breve(g.zeta2[r]), forma);
      t += sep;
      numero(t, g.rigc[r][a], forma);
      t += '\n';
    }
  return t;
}

}  // namespace calcola
