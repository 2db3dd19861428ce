// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include <QString>

class QMessageBox;
class QWidget;

namespace forms {

// Shows a warning over the window whose action failed. It blocks every
// window of the program while it is up, and Qt gives it the keyboard when
// any of them is activated; the action returns at once and every window
// stays as it was.
void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo);

// The same, for a failure of a run that has handed its picture to a viewer:
// for `per` (the hand-off's bound), whenever the viewer takes the keyboard
// as it opens, the message is brought back in front with the keyboard.
void mostra_errore_davanti_al_visore(QWidget* finestra, const QString& titolo, const QString& testo,
                                     std::chrono::milliseconds per);

// The text as given to mostra_errore, without the marks that keep its paths
// whole on the screen (percorsi_interi.h).
QString testo_del_messaggio(const QMessageBox* messaggio);

// The message that blocks the program, if one is up, raised (with the window
// it belongs to) over every other window and given the keyboard: for a viewer
// that has opened over them.
void riporta_in_vista_il_messaggio();

}  // namespace forms
