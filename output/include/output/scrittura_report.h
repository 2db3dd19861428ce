// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing the report, under its lock (copies of the program take turns), an
// interrupted addition acted on first. The header rewrites it whole (kept
// first as ".bak" when it holds results); a results section is added at its
// end, at a cost that does not grow with it; a series of sections goes in
// under one hold of the lock, whole or not at all.

#include <chrono>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "sistema/cartella.h"
#include "sistema/esito.h"
#include "sistema/risultato.h"

namespace output {

// Said wherever a report would be written before the general data are confirmed.
inline const QString kDatiGeneraliMancanti = QStringLiteral(
    "Non ci sono ancora dati generali confermati, quindi non c'è un file di stampa.\n"
    "Aprire Dati Generali → Inserimento Dati, premere «CONFERMA E STAMPA DATI» "
    "e poi ripetere il calcolo. Non è stato calcolato nulla.");

// How long a results run waits for another copy's turn on the report.
constexpr std::chrono::milliseconds kAttesaDelTurno{5000};

// Creates or empties the report named by dati and writes the header section;
// the warning says where earlier results were kept.
sistema::Esito stampa_intestazione(const DatiGenerali& dati, const sistema::Cartella& cartella);

// The title of the warning a results section gives when it started the report.
inline const QString kTitoloSenzaIntestazione = QStringLiteral("File di stampa senza intestazione");

// Appends one results section to the report named by dati, creating it if
// missing: then the warning says it has no header, and how to make one.
sistema::Esito stampa_risultati(const calc::StressGrid& grid, const DatiGenerali& dati,
                                const sistema::Cartella& cartella);

// Acts on what an interrupted addition left in the working folder: each
// report with a record of one is brought back to its whole sections. Records
// that are not the report's own, or cannot be acted on, are left with their
// report; the warning names each and says what to do.
sistema::Esito ripristina_report_interrotti(const sistema::Cartella& cartella);

class Turno;

// Many results sections under one hold of the lock: started afresh (header
// first, the old report kept as ".bak" when it holds results) or added to
// the report as it is, which must exist. Nothing reaches the report's name
// until concluded: dropped before, the report is as it was.
class Serie {
 public:
  // The reason is the user's to read, naming the report.
  // While another copy holds the report, `smetti` is asked between attempts: true gives up.
  static sistema::Risultato<std::unique_ptr<Serie>> inizia(const DatiGenerali& dati, const sistema::Cartella& cartella,
                                                           bool da_capo, std::chrono::milliseconds attesa,
                                                           const std::function<bool()>& smetti = {});
  ~Serie();
  Serie(const Serie&) = delete;
  Serie& operator=(const Serie&) = delete;

  // Written in pieces of about a megabyte, so memory does not grow with the series.
  // `sezione` is a results section as sezione_risultati() composes it (on any thread).
  sistema::Riuscita aggiungi(const QByteArray& sezione);
  // The errors and the warning (the ".bak" kept) in the words stampa_intestazione and stampa_risultati use.
  sistema::Esito concludi();

 private:
  struct Scrittura;
  explicit Serie(std::unique_ptr<Scrittura> s);
  std::unique_ptr<Scrittura> s_;
};

}  // namespace output
