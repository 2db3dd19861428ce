// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML report's text: the header section that each confirmation of the
// general data starts it with, and the results section that each results run
// adds, each composed in memory from the fixed fragments (writing them is
// scrittura_report.h's).

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"

namespace output {

// UTF-8 byte-order mark: browsers honour it before any other encoding rule,
// and the report declares no encoding of its own.
inline const QByteArray kBom("\xEF\xBB\xBF");

// "nome" + ".html", used as typed.
QString nome_file_report(const QString& nome);

// The sections' bytes as they go to disk (platform line ends, no mark).
QByteArray sezione_intestazione(const DatiGenerali& dati);
QByteArray sezione_risultati(const calc::StressGrid& grid);

// What every results section ends with (the picture), and no header holds.
extern const QByteArrayView kFineRisultati;

// Whether these bytes end where a header or a results section ends: the only
// places a report may be cut back to.
bool finisce_una_sezione(QByteArrayView testo);

// A report about to be started afresh over results sections is kept first as
// "<nome>.html" + this, so a slip of the hand costs nothing.
inline const QString kSuffissoCopia = QStringLiteral(".bak");

// Copies of the program writing one report take turns by "<nome>.html" + this.
inline const QString kSuffissoTurno = QStringLiteral(".lock");

// Every name that writing the report of NOME gives a file: the report, its
// lock, the record of an addition in progress, the copy kept when it is
// started afresh, and the temporary files that the report and the copy are
// written to. A NOME is usable only where all are.
QStringList nomi_dei_file(const QString& nome);

}  // namespace output
