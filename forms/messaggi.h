#pragma once

#include <QString>

class QWidget;

namespace forms {

// Shows a warning over the window whose action failed. Window-modal but not
// blocking: the action returns and every window stays as it was.
void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo);

// The message that blocks the program, if one is up, and the window it
// belongs to, raised over every window of the program and given the keyboard.
void riporta_in_vista_il_messaggio();

// From now on, whenever a window that a message blocks is activated (a click
// on it, Alt+Tab, the task bar), the message comes back over it with the
// keyboard: a window manager may raise and focus the blocked window instead,
// and the message would then sit behind it, deaf to the keys.
void tieni_in_vista_i_messaggi();

}  // namespace forms
