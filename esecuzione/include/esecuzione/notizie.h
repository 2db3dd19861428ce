// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run tells the user when it has written its files: the windows' status
// bar and the command-line program's last lines say the same, from here.

#include <QString>

namespace esecuzione {

// A header has started the report `nome_report`; `avviso`, when not empty, says
// where the earlier results were kept.
QString intestazione_scritta(const QString& nome_report, const QString& avviso);

// A write to `nome_report` that failed, or was not confirmed, as the message
// titled `titolo` says: the windows' status bar no longer tells the last success.
QString scrittura_non_riuscita(const QString& titolo, const QString& nome_report);

// Results added to `nome_report`, with the picture saved beside it or not.
QString risultati_aggiunti(const QString& nome_report, bool diagramma_salvato);

}  // namespace esecuzione
