#pragma once
// The HTML report: a header section started afresh by each confirmation of the
// general data, and one results section appended by each results run. Each
// section is built in memory first, so the file gets it whole or not at all.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "sistema/cartella.h"
#include "sistema/esito.h"

namespace output {

// Said wherever a report would be written before the general data are confirmed.
inline const QString kDatiGeneraliMancanti = QStringLiteral(
    "Non ci sono ancora dati generali confermati, quindi non c'è un file di stampa.\n"
    "Aprire Dati Generali → Inserimento Dati, premere «CONFERMA E STAMPA DATI» "
    "e poi ripetere il calcolo. Non è stato calcolato nulla.");

// UTF-8 byte-order mark: browsers honour it before any other encoding rule,
// and the report declares no encoding of its own.
inline const QByteArray kBom("\xEF\xBB\xBF");

// "nome" + ".html", used as typed.
QString nome_file_report(const QString& nome);

// The sections' bytes as they go to disk (platform line ends, no mark).
QByteArray sezione_intestazione(const DatiGenerali& dati);
QByteArray sezione_risultati(const calc::StressGrid& grid);

// A report about to be started afresh over results sections is kept first as
// "<nome>.html" + this, so a slip of the hand costs nothing.
inline const QString kSuffissoCopia = QStringLiteral(".bak");

// Copies of the program writing one report take turns by "<nome>.html" + this.
inline const QString kSuffissoTurno = QStringLiteral(".lock");

// Every name that writing the report of NOME gives a file: the report, its
// lock, the copy kept when it is started afresh, and the temporary files that
// the report and the copy are written to. A NOME is usable only where all are.
QStringList nomi_dei_file(const QString& nome);

// Creates or empties the report named by dati and writes the header section;
// the warning says where earlier results were kept.
sistema::Esito stampa_intestazione(const DatiGenerali& dati, const sistema::Cartella& cartella);

// Appends one results section to the report named by dati, creating it if missing.
sistema::Esito stampa_risultati(const calc::StressGrid& grid, const DatiGenerali& dati,
                                const sistema::Cartella& cartella);

}  // namespace output
