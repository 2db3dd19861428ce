// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line program's series: the run of esecuzione/serie.h, with the
// CSV's rows from the same grids, the CSV in its place once the report is,
// Ctrl+C and the progress line, and the exit status. Every case has been read
// and checked before this starts; memory does not grow with the number of cases.

#include <QString>
#include <QStringList>

#include <vector>

#include "calcola/avanzamento.h"
#include "calcola/casi.h"
#include "calcola/csv.h"
#include "output/dati_generali.h"
#include "sistema/cartella.h"

namespace calcola {

struct Richiesta {
  output::DatiGenerali dati;
  std::vector<Caso> casi;
  bool aggiungi = false;
  QString csv;  // where the table goes: a file, "-" for the standard output; empty: nowhere
  FormaCsv forma = FormaCsv::Standard;
  bool avanzamento = false;  // a progress line on the standard error
};

constexpr int kScritto = 0;
constexpr int kScritturaFallita = 1;
constexpr int kUsoErrato = 2;
constexpr int kInterrotto = 3;

struct FineSerie {
  int stato = kScritto;
  QString errore;       // for the standard error
  QStringList notizie;  // what the windows' status bar would say
};

// Needs a QGuiApplication (the diagram's fonts).
FineSerie esegui(const Richiesta& richiesta, const sistema::Cartella& cartella);

}  // namespace calcola
