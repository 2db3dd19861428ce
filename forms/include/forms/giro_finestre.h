// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+Tab goes to the program's next window (Ctrl+Shift+Tab to the one
// before), restoring it if minimised: a keyboard way back to a data window on
// any desktop, whatever its task bar or Alt+Tab list shows. Not Ctrl+F6 as
// well, as Windows programs have it: xfwm4 and fluxbox keep it for their
// sixth workspace, and fluxbox's throws the user onto an empty one.

class QWidget;

namespace forms {

// The main window first, then its data windows in the order they opened.
void installa_giro_finestre(QWidget* principale);

}  // namespace forms
