#pragma once

#include <QString>

class QWidget;

namespace forms {

// Shows a warning over the window whose action failed. Window-modal but not
// blocking: the action returns and every window stays as it was.
void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo);

}  // namespace forms
