// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two input windows and their confirm actions. Each opening makes one more
// window, a child of `root`, and new value holders in `stato` that replace the
// old ones: a confirm button, in whichever window of its kind, reads the
// holders of the window of that kind opened last.

#include <QString>

class QWidget;

namespace forms {

struct Stato;

inline const QString kTitoloDatiGenerali = QStringLiteral("Inserimento dati generali") + QString(93, QLatin1Char(' ')) +
                                           QStringLiteral("Zelmoro s.t.") + QString(8, QLatin1Char(' '));
inline const QString kTitoloDatiFondazione = QStringLiteral("Inserimento dati fondazione") +
                                             QString(95, QLatin1Char(' ')) + QStringLiteral("Zelmoro s.t.") +
                                             QString(8, QLatin1Char(' '));

QWidget* Dati_Generali(QWidget* root, Stato& stato);
QWidget* dati_fondazione(QWidget* root, Stato& stato);

// Whether `w` is one of the data windows above.
bool e_finestra_dati(const QWidget* w);

// "CONFERMA E STAMPA DATI": checks NOME FILE, refills dati, starts the report.
void archivia(QWidget* finestra, Stato& stato);

// "CONFERMA E STAMPA RISULTATI": reads the three values and runs Bou_intelaiata.
void stampa_tensioni(QWidget* finestra, Stato& stato);

}  // namespace forms
